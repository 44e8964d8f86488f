/*
 * Turns pointer events into a click with a pressed look. A press darkens the image, leaving
 * restores it, and a release clicks only if the pointer is still over the button. The flags
 * pressed_ and tinted_ are separate because a press still counts after the look has been restored.
 */
#include "platform/CanvasButton.h"

#include "platform/CanvasImage.h"
#include "platform/GameObject.h"
#include "platform/Input.h"
#include "platform/Log.h"
#include "platform/RectTransform.h"
#include "platform/Registration.h"
#include "platform/Trace.h"
#include "platform/World.h"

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
    // The tinted_ test keeps a second press from saving the darkened colour as the original. With
    // pressedTint 0.8, a red of 0.5 becomes 0.4; alpha is kept.
    if (auto* image = GetComponent<CanvasImage>(); image && !tinted_) {
        untinted_ = image->tint;
        image->tint = Color(untinted_.r * pressedTint, untinted_.g * pressedTint,
                            untinted_.b * pressedTint, untinted_.a);
        tinted_ = true;
    }
}

void CanvasButton::OnPointerRelease() {
    // Must be read before Unpress, which clears the flag.
    if (!pressed_) return;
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
    // Disabling in mid-press drops the press, so the image does not stay dark and a later release
    // does not click.
    Unpress();
}

void CanvasButton::Unpress() {
    OnPointerLeave();
    pressed_ = false;
}

void CanvasButton::Click() {
    // Tested again because the button may have been switched off since the press, and Click can
    // also be called directly.
    if (!interactable) return;
    GameObject* receiver = target.Get();
    if (!receiver) receiver = World::Find("ScreenController");
    // The button's own object is the last resort, so receiver is not null from here on.
    if (!receiver) receiver = &gameObject();
    Trace::Event("button click", {{"button", name()}, {"handler", receiver->name()}});
    if (!message.empty())
        World::SendMessage(*receiver, OpName(message), MessageArg(gameObject().ref()));
}
