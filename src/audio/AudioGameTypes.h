#pragma once
// Registers the sound-effect and music services' kinds; safe to call twice.
void RegisterAudioGameTypes();
