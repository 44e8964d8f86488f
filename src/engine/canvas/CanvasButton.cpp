/*
 * Turns pointer events, clicks and focus changes into a button's look and its message. A press
 * darkens the image, and a release restores it and calls Click only if the pointer is still inside
 * the rect. ShowFocus saves the scale and shadow before changing them and puts them back when the
 * focus leaves, so its shown and hidden calls work as a pair.
 */
#include "platform/CanvasButton.h"

#include "engine/canvas/CanvasFocusArea.h"
#include "platform/Canvas.h"
#include "platform/CanvasImage.h"
#include "platform/GameObject.h"
#include "platform/Input.h"
#include "platform/Log.h"
#include "platform/RectTransform.h"
#include "platform/Registration.h"
#include "platform/Screen.h"
#include "platform/Trace.h"
#include "platform/World.h"

namespace {
// Seen from across the room on a TV: a gold glow and a slightly larger button.
const Color kGlow{1.0f, 0.79f, 0.24f, 0.95f};
constexpr float kGlowSoftness = 18;
constexpr float kFocusScale = 1.06f;
}  // namespace

void CanvasButton::Describe(TypeBuilder<CanvasButton>& t) {
    t.field("interactable", &CanvasButton::interactable)
        .field("target", &CanvasButton::target)
        .field("message", &CanvasButton::message)
        .field("pressedTint", &CanvasButton::pressedTint)
        .call("Click", &CanvasButton::Click);
}

void CanvasButton::OnPointerPress() {
    if (!interactable) return;
    pressed_ = true;
    // The tint is saved only while tinted_ is false. With a red of 0.8 and a pressedTint of 0.5
    // the image shows 0.4; a second press that saved again would make 0.4 the restored colour.
    if (auto* image = GetComponent<CanvasImage>(); image && !tinted_) {
        untinted_ = image->tint;
        image->tint = Color(untinted_.r * pressedTint, untinted_.g * pressedTint,
                            untinted_.b * pressedTint, untinted_.a);
        tinted_ = true;
    }
}

void CanvasButton::OnPointerRelease() {
    if (!pressed_) return;
    // The look is restored before the rect test, so a release outside the button also clears the
    // tint.
    Unpress();
    auto* rt = GetComponent<RectTransform>();
    Vector3 p = Input::mousePosition();
    // Released off the button: the player changed their mind.
    if (!rt || !rt->screenRect().Contains(Vector2(p.x, p.y))) return;
    Click();
}

void CanvasButton::OnPointerLeave() {
    // Sliding off shows the button as released; coming back is not tracked, the release decides.
    if (tinted_)
        if (auto* image = GetComponent<CanvasImage>()) image->tint = untinted_;
    tinted_ = false;
}

void CanvasButton::OnDisable() {
    // Disabling in the middle of a press restores the tint and clears pressed_, so a later release
    // does not click.
    Unpress();
}

void CanvasButton::Unpress() {
    OnPointerLeave();
    pressed_ = false;
}

void CanvasButton::Click() {
    if (!interactable) return;
    // The receiver is the target, else the object named ScreenController, else the button's own
    // object, so the trace below has a name to log.
    GameObject* receiver = target.Get();
    if (!receiver) receiver = World::Find("ScreenController");
    if (!receiver) receiver = &gameObject();
    Trace::Event("button click", {{"button", name()}, {"handler", receiver->name()}});
    if (!message.empty())
        World::SendMessage(*receiver, OpName(message), MessageArg(gameObject().ref()));
}

bool CanvasButton::CanTakeFocus() const {
    return CanvasFocusArea::CanTakeFocus(*this, interactable);
}

Rect CanvasButton::FocusRect() const {
    return CanvasFocusArea::Of(*this);
}

void CanvasButton::ShowFocus(bool shown) {
    // A repeated call must stop here: a second "shown" would save the enlarged scale as the normal
    // one, and the button would stay at 1.06 times its size.
    if (shown == focusShown_) return;
    focusShown_ = shown;
    Transform& t = transform();
    if (shown) {
        unfocusedScale_ = t.localScale();
        t.SetLocalScale(unfocusedScale_ * kFocusScale);
    } else {
        t.SetLocalScale(unfocusedScale_);
    }
    // A child named Highlight replaces the glow; the scale change above applies either way.
    if (Transform* ring = t.Find("Highlight")) {
        ring->gameObject().SetActive(shown);
        return;
    }
    auto* image = GetComponent<CanvasImage>();
    if (!shown) {
        if (!image) return;
        image->shadowColor = savedShadow_;
        image->shadowOffset = savedShadowOffset_;
        image->shadowSoftness = savedShadowSoftness_;
        // A text link has no picture of its own: its glow goes with the focus.
        if (addedImage_) image->tint.a = 0;
        return;
    }
    addedImage_ = false;
    if (!image) {
        image = gameObject().AddComponent<CanvasImage>();
        image->raycastTarget = false;
        // Zero alpha makes the check below treat this new image as added for the glow, and it then
        // gets its faint 0.25 fill.
        image->tint = Color(kGlow.r, kGlow.g, kGlow.b, 0);
        if (const auto* rt = GetComponent<RectTransform>())
            image->cornerRadius = rt->sizeDelta.y * 0.5f;
    }
    // An image added earlier for the glow is transparent between focuses.
    if (image->tint.a == 0) {
        addedImage_ = true;
        image->tint = Color(kGlow.r, kGlow.g, kGlow.b, 0.25f);
    }
    savedShadow_ = image->shadowColor;
    savedShadowOffset_ = image->shadowOffset;
    savedShadowSoftness_ = image->shadowSoftness;
    image->shadowColor = kGlow;
    image->shadowOffset = Vector2(0, 0);
    image->shadowSoftness = kGlowSoftness;
}
