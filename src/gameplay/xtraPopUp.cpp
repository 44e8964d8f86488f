#include "gameplay/xtraPopUp.h"

#include <algorithm>
#include <cmath>

#include "gameplay/ScoreDisplayer.h"
#include "platform/BoxCollider2D.h"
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

// The lowest screen y (pixels) the score card covers, or the screen's top without one.
float CardBottomOnScreen() {
    float top = static_cast<float>(Screen::height());
    ScoreDisplayer* card = World::FindObjectOfType<ScoreDisplayer>();
    Camera* gui = Camera::FindByName("GUICamera");
    if (!card || !gui) return top;
    auto* box = card->GetComponent<BoxCollider2D>();
    float half = box ? box->size.y * 0.5f * card->transform().lossyScale().y : 0;
    Vector3 bottom = card->showAtPosition - Vector3(0, half, 0);
    return std::min(top, gui->WorldToScreenPoint(bottom).y);
}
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

    // Keep the grown text inside the view sideways and under the card.
    float sw = static_cast<float>(Screen::width()), sh = static_cast<float>(Screen::height());
    Vector3 screen = cam->WorldToScreenPoint(at);
    float pxPerUnit = sh / viewHeight;
    // a margin of a few pixels: perspective makes the near edge a little wider than the middle
    float halfW = grownWidth * fit * 0.55f * pxPerUnit,
          halfH = grownHeight * fit * 0.55f * pxPerUnit;
    screen.x = std::clamp(screen.x, std::min(halfW, sw / 2), std::max(sw - halfW, sw / 2));
    // just under the score card, above the cans and the banner
    screen.y = std::max(CardBottomOnScreen() - halfH * 1.3f, halfH);
    transform().SetPosition(cam->ScreenToWorldPoint(screen));
    return kFullScale * fit;
}

void xtraPopUp::OnStart() {
    float s = FitToView();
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
    t.call("OnGrown", &xtraPopUp::OnGrown).call("OnFaded", &xtraPopUp::OnFaded);
}
