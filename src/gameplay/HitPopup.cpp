/*
 * Sizes and places a score popup from the camera's perspective, then lets three tweens run its
 * short life. OnCreate hides it by scaling it flat, OnStart measures it, moves it into view and
 * starts the tweens, and the end of the fade calls OnFaded, which destroys the object.
 */
#include "gameplay/HitPopup.h"

#include <cmath>

#include "gameplay/PopUpPlacement.h"
#include "platform/Camera.h"
#include "platform/GameObject.h"
#include "platform/Renderer.h"
#include "platform/Screen.h"
#include "platform/Tween.h"
#include "platform/World.h"

// The made scale must be saved before it is zeroed, since OnStart measures and grows from it.
void HitPopup::OnCreate() {
    madeScale_ = transform().localScale();
    transform().SetLocalScale(Vector3(0, 0, madeScale_.z));
}

void HitPopup::OnStart() {
    Camera* cam = Camera::main();
    Renderer* r = GetComponent<Renderer>();
    Vector3 scale = madeScale_;
    transform().SetLocalScale(scale);  // measured at the size it was made
    // The sizes below need a perspective camera, a renderer to measure and a height to divide by;
    // lacking one, the popup removes itself. The negated test also catches a scale that is not a
    // number.
    if (!cam || cam->orthographic || !r || !(scale.y > 0)) {
        World::Destroy(&gameObject());
        return;
    }
    Vector3 at = transform().position();
    float depth = cam->WorldToViewportPoint(at).z;
    // A point at or behind the near plane would give a useless view height, so it is treated as 5
    // units beyond that plane.
    if (!(depth > cam->nearClipPlane)) depth = cam->nearClipPlane + 5;
    float viewHeight = 2.0f * depth * std::tan(glm::radians(cam->fieldOfView) * 0.5f);
    Vector3 size = r->bounds().extents * 2.0f;
    // Turns the wanted share of the view into a scale. With height 0.04, a view 10 units high and
    // an object 0.5 units tall at scale 1, grown is 0.04 * 10 / 0.5 = 0.8.
    float grown = height * viewHeight / std::max(size.y / scale.y, 1e-4f);
    float sh = static_cast<float>(Screen::height());
    float pxPerUnit = sh / viewHeight;
    // half its grown size, and a little: the pop overshoots, and perspective widens its near edge
    Vector2 half(size.x / scale.x * grown * 0.62f * pxPerUnit, height * sh * 0.62f);
    // Room for the rise under the card: it starts that much lower.
    Vector3 screen = cam->WorldToScreenPoint(at);
    screen.z = depth;
    screen.y += rise * sh;
    screen = PopUpPlacement::ClampUnderCard(screen, half);
    Vector3 top = cam->ScreenToWorldPoint(screen);
    screen.y -= rise * sh;
    transform().SetPosition(cam->ScreenToWorldPoint(screen));
    transform().SetLocalScale(Vector3(0, 0, scale.z));

    TweenSettings pop;
    pop.time = 0.2f;
    pop.ease = Ease::easeOutBack;
    Tweens::ScaleTo(gameObject(), {grown, grown, scale.z}, pop);
    TweenSettings up;
    up.time = 0.9f;
    up.ease = Ease::easeOutQuad;
    Tweens::MoveTo(gameObject(), top, up);
    TweenSettings fade;
    // The delay and the fade add up to 0.9 seconds, the length of the rise, so both end together.
    fade.delay = 0.45f;
    fade.time = 0.45f;
    fade.ease = Ease::linear;
    // Found by name: it must match the call registered in Describe, or the popup is never
    // destroyed.
    fade.onComplete = "OnFaded";
    Tweens::FadeTo(gameObject(), 0.0f, fade);
}

void HitPopup::OnFaded() {
    World::Destroy(&gameObject());
}

void HitPopup::Describe(TypeBuilder<HitPopup>& t) {
    t.field("height", &HitPopup::height)
        .field("rise", &HitPopup::rise)
        .call("OnFaded", &HitPopup::OnFaded);
}
