#include "gameplay/ScoreDisplayer.h"

#include <algorithm>
#include <cmath>

#include "display/PillarBox.h"
#include "display/Util.h"
#include "gameplay/RoundDemo.h"
#include "platform/AspectRatioFitter.h"
#include "platform/BoxCollider.h"
#include "platform/BoxCollider2D.h"
#include "platform/Camera.h"
#include "platform/GameObject.h"
#include "platform/Screen.h"
#include "platform/SpriteRenderer.h"
#include "platform/TextMesh.h"
#include "platform/Tween.h"
#include "platform/World.h"

namespace {
// The layout takes this as a width in the card's local units. A missing piece or one without a box
// counts as 0, so its neighbours close up.
float WidthOf(Transform* t) {
    if (!t) return 0;
    if (auto* box = t->gameObject().GetComponent<BoxCollider>()) return box->size().x;
    if (auto* box2 = t->gameObject().GetComponent<BoxCollider2D>()) return box2->size.x;
    return 0;
}

void PlaceX(Transform* t, float localX) {
    if (!t) return;
    Vector3 p = t->localPosition();
    t->SetLocalPosition({localX, p.y, p.z});
}
}  // namespace

void ScoreDisplayer::ResetStatics() {
    ballsLeftCount = 0;
    pointsGainedCount = 0;
    targetLeftCount = 0;
    DEBUG_ENABLED = false;
}

void ScoreDisplayer::OnCreate() {
    // Kept so that AdjustPosition can start from the original scale each time; shrinking the
    // current scale again would add up over several layouts.
    baseScale_ = transform().localScale();
    transform().SetPosition(transform().position() + Vector3(0, 2, 0));
    if (GameObject* button = World::Find("InGameRestartButton")) {
        // References are taken before the button is hidden, so later steps reach it without
        // another search by name.
        inGameRestartButton = button->ref();
        inGameRestartButtonCollider = ComponentRef<Collider>(button->GetComponent<Collider>());
        button->SetActive(false);
    }
}

void ScoreDisplayer::OnStart() {
    started_ = true;
    AdjustPosition();
    showIngameScore();
}

void ScoreDisplayer::OnEnable() {
    // The start step lays the card out first; later enables slide it in again.
    if (started_) showIngameScore();
}

void ScoreDisplayer::OnLateFrame() {
    if (static_cast<float>(Screen::width()) != lastScreenWidth ||
        static_cast<float>(Screen::height()) != lastScreenHeight)
        AdjustPosition();
}

void ScoreDisplayer::OnBackground(bool paused) {
    if (paused) return;
    ShowChangedPoints();
    ShowChangedTargetCount();
    ShowChangedBallCount();
}

void ScoreDisplayer::OnFitCameraToTargetResizeEvent() {
    AdjustPosition();
}

void ScoreDisplayer::AdjustPosition() {
    float sw = static_cast<float>(Screen::width()), sh = static_cast<float>(Screen::height());
    lastScreenWidth = sw;
    lastScreenHeight = sh;
    GameObject* guiObj = World::Find("GUICamera");
    Camera* gui = guiObj ? guiObj->GetComponent<Camera>() : nullptr;
    if (!gui) return;
    auto* box = GetComponent<BoxCollider2D>();
    float h = box ? box->size.y : 0;

    // The bar spans the safe area's width (a wide screen's too), a little in from its sides so
    // the panel's rounded ends show; beside a pillar box it keeps to the play area between.
    Rect safe = Screen::safeArea();
    const float inset = kEdgeInset * std::min(sw, sh);
    float left = safe.x + inset, right = safe.x + safe.width - inset;
    if (PillarBox* pillar = World::FindObjectOfType<PillarBox>()) {
        float maxAspect = pillar->targetAspectRatio;
        // a layout fitter under the pillar box has the last word, as it lays the box out
        if (auto* fitter = pillar->gameObject().GetComponentInChildren<AspectRatioFitter>(true))
            maxAspect = fitter->aspectRatio;
        float aspect = safe.height > 0 ? safe.width / safe.height : sw / sh;
        if (maxAspect < aspect) {
            float w = safe.height * maxAspect;
            float centre = sw / 2;
            left = centre - w / 2;
            right = centre + w / 2;
        }
    }
    float top = safe.y + safe.height;
    Vector3 centreTop = gui->ScreenToWorldPoint({std::floor(sw / 2), top, 0});
    float xLeft = gui->ScreenToWorldPoint({left, top, 0}).x;
    float yBottom = gui->ScreenToWorldPoint({left, safe.y, 0}).y;
    float xRight = gui->ScreenToWorldPoint({right, top, 0}).x;

    Transform* pause = transform().Find("PauseButton");
    Transform* level = transform().Find("LevelNumberContainer");
    Transform* target = transform().Find("TargetCountContainer");
    Transform* balls = transform().Find("BallCountContainer");
    // A play area narrower than the card's pieces side by side (a tall phone) shrinks the card
    // as a whole, so the level number never runs under the counters; the card's panel spans
    // the play area, so on wide screens the pieces at its edges stay on it.
    // (the ball count stands a whole can-count width left of the can count's centre)
    float needed =
        WidthOf(pause) + WidthOf(level) + WidthOf(target) * 1.5f + WidthOf(balls) + kCardGap;
    float s =
        needed > 0 ? std::clamp((xRight - xLeft) / (needed * baseScale_.x), 0.1f, 1.0f) : 1.0f;
    transform().SetLocalScale(baseScale_ * s);
    h *= s * baseScale_.y;

    float k = safe.height == static_cast<float>(Screen::fullDisplayHeight()) ? 3.8f : 4.0f;
    float z = transform().position().z;
    float panelHalf = h / 2;
    if (Transform* panel = transform().Find("CardBackground"))
        if (auto* sprite = panel->gameObject().GetComponent<SpriteRenderer>())
            panelHalf = std::max(panelHalf, sprite->size.y * s * baseScale_.y / 2);
    // Under the banner, whatever the screen's pixels per unit (a short landscape screen has few).
    float bannerBottom = gui->ScreenToWorldPoint({0, top - Util::BannerReservePixels(), 0}).y;
    float showY =
        std::min(centreTop.y - (h / 2) * (1 + k), bannerBottom - panelHalf - kCardGap / 4);
    showAtPosition = Vector3(centreTop.x, showY, z);
    // Hidden means off the screen: above a cut-out's strip as well, not parked in it.
    float screenTop = gui->ScreenToWorldPoint({0, sh, 0}).y;
    hideAtPosition =
        showAtPosition +
        Vector3(0, std::max(1.5f, screenTop + panelHalf - showAtPosition.y + 0.05f), 0);
    transform().SetPosition(hideAtPosition);
    float cardX = transform().position().x;

    float span = (xRight - xLeft) / (s * baseScale_.x);
    auto local = [&](float worldOffset) { return worldOffset / (s * baseScale_.x); };
    if (Transform* panel = transform().Find("CardBackground"))
        if (auto* sprite = panel->gameObject().GetComponent<SpriteRenderer>()) {
            sprite->size.x = span + kPanelMargin;
            PlaceX(panel, local((xLeft + xRight) / 2 - cardX));
        }

    float pauseWidth = WidthOf(pause);
    PlaceX(pause, local(xLeft - cardX) + pauseWidth / 2);
    PlaceX(level, local(xLeft - cardX) + pauseWidth + WidthOf(level) / 2);

    if (GameObject* button = inGameRestartButton.Get()) {
        bool wasActive = button->activeSelf();
        button->SetActive(true);
        Vector3 e(0);
        if (Collider* c = inGameRestartButtonCollider.Get()) e = c->bounds().extents;
        button->transform().SetPosition({xLeft + 2 * e.x, yBottom + 2 * e.y, 0});
        button->SetActive(wasActive);
    }
    if (Transform* points = transform().Find("PointsContainer")) {
        PlaceX(points, local(xRight - cardX) - WidthOf(points) / 2);
        points->gameObject().SetActive(false);
    }
    float targetWidth = WidthOf(target);
    PlaceX(target, local(xRight - cardX) - targetWidth / 2);
    if (balls) {
        float targetX = target ? target->localPosition().x : local(xRight - cardX);
        PlaceX(balls, targetX - targetWidth - WidthOf(balls) / 2);
        // its box only measures it; it must not take the pointer
        if (auto* c = balls->gameObject().GetComponent<BoxCollider>()) c->SetEnabled(false);
        if (auto* c = balls->gameObject().GetComponent<BoxCollider2D>()) c->SetEnabled(false);
    }
    showIngameScore();
}

void ScoreDisplayer::showIngameScore() {
    // Ends a slide still under way, so that two tweens do not pull the card to different places.
    Tweens::Stop(gameObject());
    TweenSettings s;
    s.time = 1.0f;
    s.delay = 0.35f;
    s.ease = Ease::linear;
    s.ignoreTimeScale = true;
    // Names the method to call at the end, as registered in Describe; it brings the restart button
    // back.
    s.onComplete = "onShown";
    Tweens::MoveTo(gameObject(), showAtPosition, s);
}

void ScoreDisplayer::onShown() {
    // A demo's round is the game's to play: the player restarts nothing of it.
    if (GameObject* button = inGameRestartButton.Get()) button->SetActive(!RoundDemo::active());
}

void ScoreDisplayer::hideScoreCard() {
    if (GameObject* button = inGameRestartButton.Get()) button->SetActive(false);
    // Also matters for the button: if an interrupted slide-in ran to its end, onShown would switch
    // it on again.
    Tweens::Stop(gameObject());
    TweenSettings s;
    s.time = 0.3f;
    s.ease = Ease::easeInOutBack;
    s.ignoreTimeScale = true;
    Tweens::MoveTo(gameObject(), hideAtPosition, s);
}

// Writes the number and gives the text a short punch that plays even while game time is stopped.
// An unassigned slot is skipped, so a card may leave out a counter.
void ScoreDisplayer::Show(TextMesh* slot, int value) {
    if (!slot) return;
    slot->SetText(std::to_string(value));
    TweenSettings punch;
    punch.time = 0.8f;
    punch.ignoreTimeScale = true;
    Tweens::PunchScale(slot->gameObject(), {0.05f, 0.05f, 0.05f}, punch);
}

void ScoreDisplayer::ShowChangedBallCount() {
    Show(ballCountText.Get(), ballsLeftCount);
}
void ScoreDisplayer::ShowChangedPoints() {
    Show(pointsCountText.Get(), pointsGainedCount);
}

void ScoreDisplayer::ShowChangedTargetCount() {
    // An unchanged count neither rewrites the text nor punches it. The ball and point counters
    // have no such check and punch on every call.
    if (targetLeftCount == previousTargetLeftCount) return;
    Show(targetCountText.Get(), targetLeftCount);
    previousTargetLeftCount = targetLeftCount;
}

void ScoreDisplayer::SetLevelNumber(int levelNumber) {
    // Casual play has no level number (-1); "LVL -1" would be a plainly wrong label.
    std::string label = levelNumber > 0 ? "LVL " + std::to_string(levelNumber) : "CASUAL";
    if (TextMesh* t = levelNumberText.Get()) t->SetText(label);
}

// Besides the text slots, this registers the methods that are called by name; a new one has to be
// added here before a string can reach it.
void ScoreDisplayer::Describe(TypeBuilder<ScoreDisplayer>& t) {
    t.field("ballCountText", &ScoreDisplayer::ballCountText)
        .field("pointsCountText", &ScoreDisplayer::pointsCountText)
        .field("targetCountText", &ScoreDisplayer::targetCountText)
        .field("levelNumberText", &ScoreDisplayer::levelNumberText)
        .call("OnFitCameraToTargetResizeEvent", &ScoreDisplayer::OnFitCameraToTargetResizeEvent)
        .call("showIngameScore", &ScoreDisplayer::showIngameScore)
        .call("onShown", &ScoreDisplayer::onShown)
        .call("hideScoreCard", &ScoreDisplayer::hideScoreCard)
        .call("ShowChangedBallCount", &ScoreDisplayer::ShowChangedBallCount)
        .call("ShowChangedPoints", &ScoreDisplayer::ShowChangedPoints)
        .call("ShowChangedTargetCount", &ScoreDisplayer::ShowChangedTargetCount);
}
