#pragma once
// A canvas element that reports clicks: a press on it and a release inside its rect send the
// message to the target object with the button's object as argument, and the trace records a
// "button click". While pressed, its image is drawn a little darker. It takes the key focus: its
// ring is its child "Highlight" when it has one, else a gold glow; either way it stands a little
// larger, to be seen from across the room on a TV.
#include <string>

#include "platform/Component.h"
#include "platform/FocusOwner.h"
#include "platform/Math.h"
#include "platform/ObjectRef.h"

template <typename T>
class TypeBuilder;

class CanvasButton : public Component, public Focusable {
public:
    bool interactable = true;
    /// Receives the message; none means the object named "ScreenController" when the scene has
    /// one, else the button's own object.
    ObjectRef target;
    std::string message = "HandleCanvasButtonClick";
    /// The image colour is multiplied by this while pressed.
    float pressedTint = 0.82f;

    bool isPressed() const { return pressed_; }
    /// Clicks as a tap would (keys and controllers use it; also callable by name).
    void Click();

    void OnPointerPress() override;
    void OnPointerRelease() override;
    void OnPointerLeave() override;
    void OnDisable() override;
    static void Describe(TypeBuilder<CanvasButton>& t);

    // The key focus.
    const Component& focusComponent() const override { return *this; }
    /// Shown, interactable and on the screen.
    bool CanTakeFocus() const override;
    Rect FocusRect() const override;
    void ShowFocus(bool shown) override;
    void PressByKey() override { Click(); }

private:
    void Unpress();
    bool pressed_ = false;
    bool tinted_ = false;
    Color untinted_{1, 1, 1, 1};
    // The glow's picture when the button has no "Highlight" child, and what it replaced.
    bool focusShown_ = false;
    bool addedImage_ = false;
    Color savedShadow_{0, 0, 0, 0};
    Vector2 savedShadowOffset_{0, 0};
    float savedShadowSoftness_ = 0;
    Vector3 unfocusedScale_{1};
};
