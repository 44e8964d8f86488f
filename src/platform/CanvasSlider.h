#pragma once
// A canvas element whose value follows the pointer along its width while pressed. Its fill
// image shows the value as fillAmount, its handle element rides at the value within the width,
// and each change sends the message with the new value (a float) to the target object. It takes
// the key focus (its child "Highlight" shows while it has it): Left and Right move the value by
// a step, and at either end they move the focus on as they would from a button.
#include <string>

#include "platform/Component.h"
#include "platform/FocusOwner.h"
#include "platform/ObjectRef.h"

template <typename T>
class TypeBuilder;

class CanvasSlider : public Component, public Focusable {
public:
    float minValue = 0;
    float maxValue = 1;
    float value = 0;
    bool interactable = true;
    /// An object with a CanvasImage: its fillAmount shows the value.
    ObjectRef fill;
    /// An object with a RectTransform: its x anchors move to the value, and it rides inside the
    /// slider's width (its edges at the ends at 0 and 1).
    ObjectRef handle;
    /// Receives the message; none means the slider's own object.
    ObjectRef target;
    std::string message = "OnSliderValueChanged";
    /// What one press of Left or Right moves the value by (a tenth of the range when 0).
    float keyStep = 0;

    /// Value over the range, 0..1.
    float normalizedValue() const;
    /// Clamps to the range; shows it; sends the message when the value changed. Callable by
    /// name.
    void SetValue(float newValue);
    /// As SetValue, without the message (for a screen showing a stored setting).
    void SetValueWithoutNotify(float newValue);

    void OnStart() override;
    void OnPointerPress() override;
    void OnPointerDrag() override;
    static void Describe(TypeBuilder<CanvasSlider>& t);

    // The key focus.
    const Component& focusComponent() const override { return *this; }
    /// Shown, interactable and on the screen.
    bool CanTakeFocus() const override;
    Rect FocusRect() const override;
    void ShowFocus(bool shown) override;
    void PressByKey() override {}
    /// Left and Right, while the value can still go that way.
    bool TakeMove(NavMove move) override;

private:
    void FollowPointer();
    void Show();
};
