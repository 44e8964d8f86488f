#pragma once
// Registers the component kinds of the scene folder (Camera). Safe to call more than once.
void RegisterSceneTypes();
