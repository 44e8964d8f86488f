#pragma once
// The ad layer's entry point for the application volumes that the sound and music services
// report. The ad controller itself is not built yet: until it is, the volumes are only recorded
// (and traced) so that the controller can apply them to its ads when it arrives.
class AdMobController {
public:
    /// The effective effect volume, 0 while sound is off.
    static void SetSoundVolume(float volume);
    /// The effective music volume, 0 while music is off.
    static void SetMusicVolume(float volume);

    /// The last values told; -1 until the first call.
    static float lastSoundVolume;
    static float lastMusicVolume;
    static void ResetStatics();
};
