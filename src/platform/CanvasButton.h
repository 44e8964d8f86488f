#pragma once
// A canvas element that reports clicks: a press on it and a release inside its rect send the
// message to the target object with the button's object as argument, and the trace records a
// "button click". While pressed, its image is drawn a little darker.
#include <string>

#include "platform/Component.h"
#include "platform/Math.h"
#include "platform/ObjectRef.h"

template <typename T>
class TypeBuilder;

class CanvasButton : public Component {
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

private:
    void Unpress();
    bool pressed_ = false;
    bool tinted_ = false;
    Color untinted_{1, 1, 1, 1};
};
