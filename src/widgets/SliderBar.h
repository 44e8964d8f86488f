#pragma once
// A bar showing a value between 0 and a maximum. The player drags its "Thumb" child; while
// dragging, the value is broadcast as messageToSend. With animationName set, the slider poses
// that animation instead of scaling its "Bar" child.
#include <string>

#include "platform/Camera.h"
#include "platform/Component.h"
#include "platform/Math.h"
#include "platform/ObjectRef.h"

template <typename T>
class TypeBuilder;
class SpriteRenderer;

class SliderBar : public Component {
public:
    static void Describe(TypeBuilder<SliderBar>& t);
    void OnCreate() override;
    void OnStart() override;
    void OnFrame() override;

    virtual void SetValue(float newValue);
    virtual void SetMaxValue(int newMaxValue);
    float GetMaxValue() const { return maxValue; }
    float GetNormalizedValue() const { return value / maxValue; }
    /// The value in percent of the maximum, halves rounded to the even neighbour.
    int GetPercentValue() const;
    virtual void UpdateBar();

    float maxValue = 100;
    /// Far below 0 until the first update clamps it.
    float value = -999989888.0f;
    ComponentRef<SpriteRenderer> bar;
    bool isDragged = false;
    Vector2 scalingFactor{1, 1};
    ObjectRef thumb;
    std::string animationName;
    std::string messageToSend = "OnSliderValueChanged";
    bool isInteractable = true;
    ComponentRef<Camera> cam;

    static constexpr float kPickDistance = 100.0f;

private:
    float WorldWidth() const;
};
