#pragma once
// A backend that takes part in the frame (input, physics, visibility, rendering, audio).
// The engine calls the hooks in the frame order; a subsystem overrides only what it needs.

class EngineSubsystem {
public:
    virtual ~EngineSubsystem() = default;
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
    /// The engine shuts down.
    virtual void Shutdown() {}
    /// The app was paused (true) or resumed while something covered it (a full-screen ad).
    virtual void AppPaused(bool /*paused*/) {}
    /// In place of steps 3 to 10 while the app is paused: only the cover itself takes input.
    virtual void WhileAppPaused() {}
};
