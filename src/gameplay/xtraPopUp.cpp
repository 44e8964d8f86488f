#include "gameplay/xtraPopUp.h"

#include <algorithm>
#include <cmath>

#include "gameplay/PopUpPlacement.h"
#include "platform/Camera.h"
#include "platform/GameObject.h"
#include "platform/Renderer.h"
#include "platform/Screen.h"
#include "platform/Tween.h"
#include "platform/World.h"

namespace {
constexpr float kFullScale = 2.4f;
// Share of the play area's width, and of the view's height, the grown pop-up may take: big
// enough to read at once, small enough to leave the cans and the banner in sight.
constexpr float kWidthShare = 0.6f;
constexpr float kHeightShare = 0.1f;

}  // namespace

float xtraPopUp::FitToView() {
    // Grown to its full size next to the ball a pop-up ran off the screen, over the score card
    // and over the cans. It grows only as far as the view holds it and shows just under the
    // card, at the ball's side of the screen.
    Camera* cam = Camera::main();
    Renderer* r = GetComponent<Renderer>();
    if (!cam || !r || cam->orthographic) return kFullScale;
    Vector3 scale = transform().localScale();
    Vector3 size = r->bounds().extents * 2.0f;
    if (!(scale.x > 0) || !(scale.y > 0)) return kFullScale;
    Vector3 at = transform().position();
    float depth = cam->WorldToViewportPoint(at).z;
    if (!(depth > cam->nearClipPlane)) return kFullScale;
    float viewHeight = 2.0f * depth * std::tan(glm::radians(cam->fieldOfView) * 0.5f);
    float viewWidth = viewHeight * cam->aspect();
    float grownWidth = size.x / scale.x * kFullScale;
    float grownHeight = size.y / scale.y * kFullScale;
    // the play area is at most as wide as it is high (the card's rule), whatever the screen
    float playWidth = std::min(viewWidth, viewHeight);
    float fit = std::min(1.0f, kWidthShare * playWidth / grownWidth);
    fit = std::min(fit, kHeightShare * viewHeight / grownHeight);

    // Keep the grown text inside the view sideways and just under the score card, above the cans
    // and the banner.
    float sh = static_cast<float>(Screen::height());
    Vector3 screen = cam->WorldToScreenPoint(at);
    float pxPerUnit = sh / viewHeight;
    // a margin of a few pixels: perspective makes the near edge a little wider than the middle
    Vector2 half(grownWidth * fit * 0.55f * pxPerUnit, grownHeight * fit * 0.55f * pxPerUnit);
    screen.y = static_cast<float>(Screen::height());  // as high as the card lets it
    screen = PopUpPlacement::ClampUnderCard(screen, half, rowsBelowCard);
    transform().SetPosition(cam->ScreenToWorldPoint(screen));
    return kFullScale * fit;
}

void xtraPopUp::OnCreate() {
    madeScale_ = transform().localScale();
    transform().SetLocalScale(Vector3(0, 0, madeScale_.z));
}

void xtraPopUp::OnStart() {
    transform().SetLocalScale(madeScale_);  // measured at the size it was made
    float s = FitToView();
    transform().SetLocalScale(Vector3(0, 0, madeScale_.z));
    TweenSettings grow;
    grow.time = 0.8f;
    grow.ease = Ease::easeInOutBack;
    grow.onComplete = "OnGrown";
    Tweens::ScaleTo(gameObject(), {s, s, 0.001f}, grow);
}

void xtraPopUp::OnGrown() {
    TweenSettings fade;
    fade.time = 2.7f;
    fade.ease = Ease::easeInOutBack;
    fade.onComplete = "OnFaded";
    Tweens::FadeTo(gameObject(), 0.0f, fade);
}

void xtraPopUp::OnFaded() {
    World::Destroy(&gameObject());
}

void xtraPopUp::Describe(TypeBuilder<xtraPopUp>& t) {
    t.field("rowsBelowCard", &xtraPopUp::rowsBelowCard)
        .call("OnGrown", &xtraPopUp::OnGrown)
        .call("OnFaded", &xtraPopUp::OnFaded);
}
