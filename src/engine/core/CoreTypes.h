#pragma once
/// Registers the component kinds of the runtime core (tweens). Safe to call more than once.
void RegisterCoreTypes();
