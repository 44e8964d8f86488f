#pragma once
// A canvas element whose value follows the pointer along its width while pressed. Its fill
// image shows the value as fillAmount, its handle element rides at the value, and each change
// sends the message with the new value (a float) to the target object.
#include <string>

#include "platform/Component.h"
#include "platform/ObjectRef.h"

template <typename T>
class TypeBuilder;

class CanvasSlider : public Component {
public:
    float minValue = 0;
    float maxValue = 1;
    float value = 0;
    bool interactable = true;
    /// An object with a CanvasImage: its fillAmount shows the value.
    ObjectRef fill;
    /// An object with a RectTransform: its x anchors move to the value.
    ObjectRef handle;
    /// Receives the message; none means the slider's own object.
    ObjectRef target;
    std::string message = "OnSliderValueChanged";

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

private:
    void FollowPointer();
    void Show();
};
