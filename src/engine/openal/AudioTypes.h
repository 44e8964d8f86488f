#pragma once
// Registers the audio component kinds (AudioSource, AudioListener); safe to call twice.
void RegisterAudioTypes();
