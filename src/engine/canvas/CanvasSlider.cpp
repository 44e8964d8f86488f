/*
 * Keeps a number between two ends, shows it through a fill image and a handle, and changes it from
 * pointer presses, drags and left or right moves. Those inputs end in SetValue, which stores
 * through SetValueWithoutNotify and then sends the message if the stored number changed. Storing
 * clamps first and calls Show, so the picture is already up to date when the receiver hears of the
 * change.
 */
#include "platform/CanvasSlider.h"

#include <algorithm>

#include "engine/canvas/CanvasFocusArea.h"
#include "platform/Canvas.h"
#include "platform/CanvasImage.h"
#include "platform/GameObject.h"
#include "platform/Input.h"
#include "platform/RectTransform.h"
#include "platform/Registration.h"
#include "platform/Screen.h"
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
        .field("keyStep", &CanvasSlider::keyStep)
        .call("SetValue", &CanvasSlider::SetValue)
        .call("SetValueWithoutNotify", &CanvasSlider::SetValueWithoutNotify);
}

float CanvasSlider::normalizedValue() const {
    float span = maxValue - minValue;
    // Equal ends give 0 instead of a division by zero. Reversed ends work because the signs
    // cancel: from 10 to 0, a value of 4 gives -6 / -10 = 0.6.
    return span != 0 ? std::clamp((value - minValue) / span, 0.0f, 1.0f) : 0.0f;
}

void CanvasSlider::SetValueWithoutNotify(float newValue) {
    // std::clamp needs the lower bound first, and minValue may be the larger of the two.
    float lo = std::min(minValue, maxValue), hi = std::max(minValue, maxValue);
    value = std::clamp(newValue, lo, hi);
    Show();
}

void CanvasSlider::SetValue(float newValue) {
    float before = value;
    SetValueWithoutNotify(newValue);
    // Compared after clamping, so pushing past an end sends nothing: at 10 on a 0 to 10 slider,
    // SetValue(12) leaves 10.
    if (value == before || message.empty()) return;
    GameObject* receiver = target.Get();
    World::SendMessage(receiver ? *receiver : gameObject(), OpName(message), MessageArg(value));
}

void CanvasSlider::Show() {
    float n = normalizedValue();
    if (GameObject* f = fill.Get())
        if (auto* image = f->GetComponent<CanvasImage>()) image->fillAmount = n;
    if (GameObject* h = handle.Get())
        if (auto* rt = h->GetComponent<RectTransform>()) {
            // With pivot 0.5 and width 20, the offset below is 10 at n = 0, 0 at 0.5 and -10 at 1.
            rt->anchorMin.x = rt->anchorMax.x = n;
            // The handle rides inside the track, its edges at the track's ends at 0 and 1,
            // rather than overhanging them by half its width.
            rt->anchoredPosition.x = (rt->pivot.x - n) * rt->sizeDelta.x;
        }
}

void CanvasSlider::OnStart() {
    // Brings a value set outside the range into it and places fill and handle, without sending the
    // message.
    SetValueWithoutNotify(value);
}

void CanvasSlider::FollowPointer() {
    auto* rt = GetComponent<RectTransform>();
    if (!interactable || !rt) return;
    Rect r = rt->screenRect();
    // The handle's centre travels the track less the handle's width: the value under the
    // pointer is where the handle's centre would be.
    const GameObject* h = handle.Get();
    const auto* handleRect = h ? h->GetComponent<RectTransform>() : nullptr;
    const float inset = handleRect ? handleRect->screenRect().width * 0.5f : 0.0f;
    const float travel = r.width - 2 * inset;
    // A handle as wide as the track leaves nothing to divide by, so the value stays.
    if (travel <= 0) return;
    // A track at x 100, 220 wide, with a handle of 20 has inset 10 and travel 200; a pointer at
    // 160 gives 50 / 200 = 0.25.
    float n = std::clamp((Input::mousePosition().x - r.x - inset) / travel, 0.0f, 1.0f);
    SetValue(minValue + (maxValue - minValue) * n);
}

void CanvasSlider::OnPointerPress() {
    FollowPointer();
}

void CanvasSlider::OnPointerDrag() {
    FollowPointer();
}

bool CanvasSlider::CanTakeFocus() const {
    return CanvasFocusArea::CanTakeFocus(*this, interactable);
}

Rect CanvasSlider::FocusRect() const {
    return CanvasFocusArea::Of(*this);
}

void CanvasSlider::ShowFocus(bool shown) {
    if (Transform* ring = transform().Find("Highlight")) ring->gameObject().SetActive(shown);
}

bool CanvasSlider::TakeMove(NavMove move) {
    if (move != NavMove::Left && move != NavMove::Right) return false;
    float lo = std::min(minValue, maxValue), hi = std::max(minValue, maxValue);
    // Right heads for maxValue, which on a slider with reversed ends means a falling number.
    bool up = (move == NavMove::Right) == (maxValue >= minValue);
    // At the end it is pressed towards, the move goes on to the neighbour that way.
    if (up ? value >= hi : value <= lo) return false;
    // Without a keyStep, ten moves cross the range; a last step that overshoots is clamped by
    // SetValue.
    float step = keyStep > 0 ? keyStep : (hi - lo) / 10.0f;
    SetValue(value + (up ? step : -step));
    return true;
}
