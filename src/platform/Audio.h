#pragma once
// Process-wide audio controls: master volume and pausing everything (the app in the background).

class Audio {
public:
    /// Gain applied to every sound, 0..1 (1 at start-up).
    static float masterVolume();
    /// Sets the master volume; values outside 0..1 are logged and clamped.
    static void SetMasterVolume(float volume);
    /// True while all sound is held (sources keep their state and resume where they were).
    static bool paused();
    /// Holds or releases all sound output.
    static void SetPaused(bool paused);
};
