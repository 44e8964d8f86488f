/*
 * Draws the path of the swipe now being aimed, worked out afresh each late frame. SwipeToShow
 * picks one swipe, a hint before a held pointer before the keys, and ThrowArc::ForSwipe turns it
 * into the points of arc_. OnLateFrame lays the dots, copied once in OnStart, along those points
 * and sets the marker at the contact. shown_ records whether arc_ is on display, so Hide does its
 * work only once per arc.
 */
#include "gameplay/AimGuide.h"

#include "display/PlayerOptions.h"
#include "gameplay/BallControl.h"
#include "gameplay/GameController.h"
#include "gameplay/KeyThrow.h"
#include "gameplay/RoundKeyGate.h"
#include "platform/Camera.h"
#include "platform/GameObject.h"
#include "platform/Input.h"
#include "platform/World.h"

namespace {
// In front of what it marks by a little, so the surface never hides it.
constexpr float kMarkerLift = 0.03f;

bool IsZero(const Vector3& v) {
    return glm::dot(v, v) < 1e-10f;
}

void SetShown(const ObjectRef& ref, bool shown) {
    if (GameObject* o = ref.Get(); o && o->activeSelf() != shown) o->SetActive(shown);
}
}  // namespace

void AimGuide::Describe(TypeBuilder<AimGuide>& t) {
    t.field("dot", &AimGuide::dot)
        .field("marker", &AimGuide::marker)
        .field("maxDots", &AimGuide::maxDots);
}

void AimGuide::OnStart() {
    GameObject* tpl = dot.Get();
    if (!tpl) return;
    tpl->SetActive(false);
    // The clamp matters because a negative maxDots cast to size_t would ask reserve for an
    // enormous amount.
    dots_.reserve(static_cast<std::size_t>(std::max(maxDots, 0)));
    for (int i = 0; i < maxDots; ++i)
        if (GameObject* copy = World::Instantiate(*tpl, &transform())) dots_.push_back(copy->ref());
    SetShown(marker, false);
}

void AimGuide::ShowSwipe(bool show, const Vector3& touchStart, const Vector3& touchEnd) {
    hintShown_ = show;
    hintStart_ = touchStart;
    hintEnd_ = touchEnd;
}

bool AimGuide::SwipeToShow(Vector3& touchStart, Vector3& touchEnd) const {
    const BallControl* ball = GameController::currentBallObject.Get();
    if (!ball || !ball->isBallActive || !RoundKeyGate::RoundTakesKeys()) return false;
    if (hintShown_) {
        touchStart = hintStart_;
        touchEnd = hintEnd_;
        return true;
    }
    // The player's option governs only the pointer's arc; the keys below are asked whatever it
    // says.
    if (PlayerOptions::AimGuide() && Input::GetMouseButton(0) &&
        !IsZero(GameController::touchStart)) {
        touchStart = GameController::touchStart;
        touchEnd = Input::mousePosition();
        return true;
    }
    if (!KeyThrow::KeysInUse()) return false;
    const GameController* round = World::FindObjectOfType<GameController>();
    return round && KeyThrow::ScreenSwipe(round->keyThrow().aim().Swipe(), touchStart, touchEnd);
}

void AimGuide::OnLateFrame() {
    Vector3 from, to;
    const BallControl* ball = GameController::currentBallObject.Get();
    // SwipeToShow must come first: it returns true only when there is a ball, which makes the
    // *ball after it valid.
    if (!SwipeToShow(from, to) || !ThrowArc::ForSwipe(*ball, from, to, arc_)) {
        Hide();
        return;
    }
    shown_ = true;
    // The first point is the ball itself and the last where it strikes: the marker shows that.
    std::size_t last = arc_.touches ? arc_.points.size() - 1 : arc_.points.size();
    // Dot i takes point i + 1. With 10 points and a touch, last is 9, so dots 0 to 7 show points 1
    // to 8 and the marker has point 9; without a touch dot 8 shows point 9. Spare dots are hidden.
    for (std::size_t i = 0; i < dots_.size(); ++i) {
        std::size_t p = i + 1;
        bool shown = p < last;
        if (GameObject* d = dots_[i].Get()) {
            if (shown) d->transform().SetPosition(arc_.points[p]);
            SetShown(dots_[i], shown);
        }
    }
    GameObject* m = marker.Get();
    if (!m) return;
    SetShown(marker, arc_.touches);
    if (!arc_.touches) return;
    // Facing the camera wherever it strikes, so a mark on the floor reads as well as one on a can.
    Vector3 towardCamera(0, 0, -1);
    if (Camera* cam = Camera::main()) {
        m->transform().SetRotation(cam->transform().rotation());
        Vector3 d = cam->transform().position() - arc_.contactPoint;
        // Normalizing a vector of almost no length would give NaN, so the default direction stays.
        if (glm::length(d) > 1e-4f) towardCamera = glm::normalize(d);
    }
    m->transform().SetPosition(arc_.contactPoint + towardCamera * kMarkerLift);
}

void AimGuide::Hide() {
    if (!shown_) return;
    shown_ = false;
    for (auto& d : dots_) SetShown(d, false);
    SetShown(marker, false);
}
