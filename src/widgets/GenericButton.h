#pragma once
// The base of every button: a collider object that turns a press and release into a click for its
// handler. It takes the key focus too: the focus owner shows its "Highlighter" child as the ring
// (a button without one gets a ring to fit it), finds it on the screen through the camera that
// draws it, follows its named neighbours and lets its handler take a move first. A "DownState"
// child shows while pressed and a "DisabledState" child while disabled.
#include <string>
#include <vector>

#include "platform/AudioClip.h"
#include "platform/Component.h"
#include "platform/FocusOwner.h"
#include "platform/Math.h"
#include "platform/ObjectRef.h"
#include "widgets/IButtonHandler.h"

template <typename T>
class TypeBuilder;
class Camera;

/// The plane through the button, facing the world's forward axis.
struct ButtonHitPlane {
    Vector3 point{0};
    Vector3 normal{0, 0, 1};
};

class GenericButton : public Component, public Focusable {
public:
    static void Describe(TypeBuilder<GenericButton>& t);
    void OnStart() override;
    void OnCreate() override;
    virtual void Highlight();
    virtual void Unhighlight();
    void OnDestroy() override;
    void OnPointerPress() override;
    void OnPointerDrag() override;
    virtual bool IsValidClick();
    virtual void SetActive(bool bActive);
    virtual void HandleKeyDownFromNonTouch();
    virtual bool HandleTabbingLeft();
    virtual bool HandleTabbingRight();
    virtual bool HandleTabbingUp();
    virtual bool HandleTabbingDown();
    void OnPointerRelease() override;
    void OnPointerLeave() override;

    void ShowDownState();
    void HideDownState();
    void SetText(const std::string& text);
    void Enable(bool shouldEnable);
    bool IsEnabled() const { return isEnabled; }
    /// Where the ray from the camera that draws the button through the pointer meets the hit
    /// plane; zero when the ray runs parallel to it or meets it behind the camera.
    Vector3 GetHitPoint() const;
    Vector2 GetScreenHitPoint() const;
    /// The delayed click of a plain button.
    void InvokeClickHandler();
    IButtonHandler* handler() const { return mButtonHandler.Get(); }

    // The key focus.
    const Component& focusComponent() const override { return *this; }
    /// Shown, enabled, taking key focus and in view.
    bool CanTakeFocus() const override;
    /// The collider's box as the camera that draws the button sees it.
    Rect FocusRect() const override;
    void ShowFocus(bool shown) override;
    void PressByKey() override { HandleKeyDownFromNonTouch(); }
    /// The tabbing lists: the pressed direction's first, then the other of the same sense (up
    /// with left, down with right).
    void NamedNeighbours(NavMove move, std::vector<Focusable*>& out) override;
    /// The handler's tabbing operation for the direction.
    bool TakeMove(NavMove move) override;

    ComponentRef<IButtonHandler> mButtonHandler;
    std::string mLabel;
    Vector3 mClickWorldPosition{0};
    Vector2 mClickScreenPosition{0};
    ButtonHitPlane mHitPlane;
    bool mIsClicked = false;
    /// The touch plane the button sits on; it hears MouseDownFromButton, MouseDragFromButton and
    /// MouseUpFromButton by name, so a drag that starts on a button still moves the plane.
    ComponentRef<IButtonHandler> mContainerPlane;
    float mMouseDownTime = 0;
    float mDragMaxDistance = 0;
    bool isEnabled = true;
    ObjectRef highlighter;
    ObjectRef downStateLayer;
    std::vector<ComponentRef<GenericButton>> tabbingLeft, tabbingRight, tabbingUp, tabbingDown;
    AudioClipRef clickSound;
    bool isMouseDown = false;
    /// Keys may put their focus on it; pointer aids (a grid's page arrows) say no.
    bool takesKeyFocus = true;

    // The click test: a short tap that stays put, or a slower one that stays within a few pixels.
    static constexpr float kMaxTapTravel = 0.5f;
    static constexpr float kMaxTapSeconds = 0.5f;
    static constexpr float kMaxDragDistance = 50.0f;
    static constexpr float kMaxHoldSeconds = 3.0f;
    static constexpr float kMaxHoldPixels = 20.0f;
    /// The ring a button without its own gets: this picture, this much larger than the button.
    static constexpr const char* kRingTexture = "highlight_ring";
    static constexpr float kRingMargin = 0.2f;

protected:
    /// On the screen: the camera that draws it sees its middle inside the screen.
    virtual bool InView() const;
    /// Tells the handler of the click (and the trace); nothing without a handler.
    void SendClick();
    void SendPreClick();
    void TellContainer(OpName operation);
    /// The button's click sound, or the shared one when it has none.
    const AudioClipRef& ClickSoundOrShared() const;
    static void PlayClip(const AudioClipRef& clip);
    static void PlaySharedClickSound();

private:
    const Camera* DrawingCamera() const;
};
