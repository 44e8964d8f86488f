#pragma once
// The player's settings beyond sound and music (whose services keep their own): the aim guide
// while dragging, reduced motion (no camera shake, no screen flash) and full screen. Each lives
// in the store as "true" or "false", so it outlives a restart; reads are kept in memory, since
// the round asks every frame.
class PlayerOptions {
public:
    static constexpr const char* kAimGuideKey = "aimGuideIsOn";
    static constexpr const char* kReducedMotionKey = "reducedMotionIsOn";
    static constexpr const char* kFullScreenKey = "fullScreenIsOn";

    /// The dotted arc while the pointer drags a throw; off until the player turns it on.
    static bool AimGuide();
    static void SetAimGuide(bool on);
    /// No camera shake and no screen flash; off until turned on.
    static bool ReducedMotion();
    static void SetReducedMotion(bool on);
    /// The stored wish for a full-screen window; off until turned on.
    static bool FullScreen();
    /// Stores the wish and asks the window; false when no window here can switch.
    static bool SetFullScreen(bool on);
    /// The window switched by itself (its own key): the stored wish follows it.
    static void RememberFullScreen(bool on);
    /// At start-up: a window that can switch does as the stored wish says.
    static void ApplyFullScreen();

    /// Back to program start: read the store again when next asked.
    static void ResetStatics();
};
