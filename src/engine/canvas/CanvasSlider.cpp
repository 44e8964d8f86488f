/*
 * Keeps a value within a range, shows it by an image's fill and a handle's anchors, and reports
 * changes by message. Pointer presses and drags go through FollowPointer to SetValue, which relies
 * on SetValueWithoutNotify to clamp and show before it decides whether to send anything.
 */
#include "platform/CanvasSlider.h"

#include <algorithm>

#include "platform/CanvasImage.h"
#include "platform/GameObject.h"
#include "platform/Input.h"
#include "platform/RectTransform.h"
#include "platform/Registration.h"
#include "platform/World.h"

void CanvasSlider::Describe(TypeBuilder<CanvasSlider>& t) {
    t.field("minValue", &CanvasSlider::minValue)
        .field("maxValue", &CanvasSlider::maxValue)
        .field("value", &CanvasSlider::value)
        .field("interactable", &CanvasSlider::interactable)
        .field("fill", &CanvasSlider::fill)
        .field("handle", &CanvasSlider::handle)
        .field("target", &CanvasSlider::target)
        .field("message", &CanvasSlider::message)
        .call("SetValue", &CanvasSlider::SetValue)
        .call("SetValueWithoutNotify", &CanvasSlider::SetValueWithoutNotify);
}

// A reversed range works too: from 10 to 0, the value 2.5 gives -7.5 / -10, or 0.75. An empty
// range gives 0 instead of dividing by zero.
float CanvasSlider::normalizedValue() const {
    float span = maxValue - minValue;
    return span != 0 ? std::clamp((value - minValue) / span, 0.0f, 1.0f) : 0.0f;
}

void CanvasSlider::SetValueWithoutNotify(float newValue) {
    // The ends are put in order first because std::clamp requires its low bound not to exceed its
    // high one.
    float lo = std::min(minValue, maxValue), hi = std::max(minValue, maxValue);
    value = std::clamp(newValue, lo, hi);
    Show();
}

void CanvasSlider::SetValue(float newValue) {
    float before = value;
    SetValueWithoutNotify(newValue);
    // Compared after clamping, so dragging past the end of the range sends no repeated messages:
    // at 10 of 10, setting 12 changes nothing.
    if (value == before || message.empty()) return;
    GameObject* receiver = target.Get();
    World::SendMessage(receiver ? *receiver : gameObject(), OpName(message), MessageArg(value));
}

void CanvasSlider::Show() {
    float n = normalizedValue();
    if (GameObject* f = fill.Get())
        if (auto* image = f->GetComponent<CanvasImage>()) image->fillAmount = n;
    // Both horizontal anchors get the same fraction, so they meet at one point along the parent's
    // width.
    if (GameObject* h = handle.Get())
        if (auto* rt = h->GetComponent<RectTransform>()) rt->anchorMin.x = rt->anchorMax.x = n;
}

void CanvasSlider::OnStart() {
    // Brings the starting value into range and shows it without telling the receiver.
    SetValueWithoutNotify(value);
}

void CanvasSlider::FollowPointer() {
    auto* rt = GetComponent<RectTransform>();
    if (!interactable || !rt) return;
    // This is the rect of the last layout, in the pixels the pointer is measured in. Before a
    // layout has given it a width there is nothing to divide by, so the pointer is ignored.
    Rect r = rt->screenRect();
    if (r.width <= 0) return;
    float n = std::clamp((Input::mousePosition().x - r.x) / r.width, 0.0f, 1.0f);
    SetValue(minValue + (maxValue - minValue) * n);
}

void CanvasSlider::OnPointerPress() {
    FollowPointer();
}

void CanvasSlider::OnPointerDrag() {
    FollowPointer();
}
