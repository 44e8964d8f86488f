#pragma once
// A backend that takes part in the frame (input, physics, visibility, rendering, audio).
// The engine calls the hooks in the frame order; a subsystem overrides only what it needs.
#include <vector>

class GameObject;

class EngineSubsystem {
public:
    virtual ~EngineSubsystem() = default;
    /// Step 0: how long the frame lasts, once measured or fixed; a subsystem that plays a
    /// recording back may set it to what the recorded frame lasted.
    virtual void FrameSeconds(double& /*seconds*/) {}
    /// Step 1: window, focus and background, pointer, touches, keys, controller.
    virtual void PollEvents() {}
    /// Step 4, once per due physics step, after the components' physics steps.
    virtual void StepPhysics(float /*dt*/) {}
    /// Step 5: pointer steps on objects.
    virtual void DispatchPointer() {}
    /// Step 5, after the pointer: keys and the controller to the key focus and the back key.
    virtual void RouteKeys() {}
    /// Step 10: visibility of renderers against cameras.
    virtual void UpdateVisibility() {}
    /// Step 11: draw the frame (headless: only when a capture is asked for).
    virtual void Render() {}
    /// Step 12, before destructions and scene changes are carried out.
    virtual void EndFrame() {}
    /// The scene's objects are about to be destroyed for a scene replacement.
    virtual void SceneUnloading() {}
    /// The old scene's objects are gone and the new scene's are not yet in.
    virtual void SceneUnloaded() {}
    /// A scene's objects have been built (its root objects, not yet in the world): it shows
    /// once it is activated, at once or after a background load's wait. Nothing done here may
    /// change what the scene does.
    virtual void SceneBuilt(const std::vector<GameObject*>& /*roots*/) {}
    /// Whether a scene built in the background and allowed to show may show now. A scene waits
    /// for this a few frames at most, and only in runs that draw every frame, so what it does
    /// once shown never depends on it.
    virtual bool ReadyToShow() const { return true; }
    /// The engine shuts down.
    virtual void Shutdown() {}
    /// The app was paused (true) or resumed while something covered it (a full-screen ad).
    virtual void AppPaused(bool /*paused*/) {}
    /// In place of steps 3 to 10 while the app is paused: only the cover itself takes input.
    virtual void WhileAppPaused() {}
};
