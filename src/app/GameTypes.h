#pragma once
/// Registers every component kind the game knows: engine backends and game folders.
void RegisterAllTypes();
