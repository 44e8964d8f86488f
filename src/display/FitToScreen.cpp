#include "display/FitToScreen.h"

#include <algorithm>

#include "platform/BoxCollider2D.h"
#include "platform/Collider.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Registration.h"
#include "platform/Screen.h"
#include "platform/World.h"

namespace {
// The search steps down at most this often; past it the fit keeps what it reached.
constexpr long kMaxSteps = 10000001;
constexpr float kStep = 0.001f;

template <typename C>
Vector2 MeasureWith(C* collider) {
    bool was = collider->enabled();
    collider->SetEnabled(true);
    Bounds b = collider->bounds();
    collider->SetEnabled(was);
    return Vector2(b.extents.x * 2, b.extents.y * 2);
}
}  // namespace

void FitToScreen::Describe(TypeBuilder<FitToScreen>& t) {
    t.field("maxScaling", &FitToScreen::maxScaling)
        .field("theCamera", &FitToScreen::theCamera)
        .call("AdjustPositions", &FitToScreen::AdjustPositions);
}

void FitToScreen::OnCreate() {
    FindCamera();
}

void FitToScreen::FindCamera() {
    if (theCamera) return;
    Camera* camera = Camera::main();
    if (camera && !camera->orthographic)
        if (Camera* gui = Camera::FindByName("GUICamera")) camera = gui;
    theCamera = camera;
}

void FitToScreen::OnFrame() {
    if (static_cast<float>(Screen::width()) != lastScreenWidth ||
        static_cast<float>(Screen::height()) != lastScreenHeight)
        AdjustPositions();
}

Vector2 FitToScreen::VisibleSize() const {
    const Camera* camera = theCamera.Get();
    if (!camera) return Vector2(0);
    const auto w = static_cast<float>(Screen::width()), h = static_cast<float>(Screen::height());
    Vector3 topRight = camera->ScreenToWorldPoint(Vector3(w, h, 0));
    Vector3 topLeft = camera->ScreenToWorldPoint(Vector3(0, h, 0));
    Vector3 bottomRight = camera->ScreenToWorldPoint(Vector3(w, 0, 0));
    return Vector2(topRight.x - topLeft.x, topRight.y - bottomRight.y);
}

Vector2 FitToScreen::MeasuredSize() {
    if (Transform* child = transform().Find("FitBounds"))
        if (auto* box = child->gameObject().GetComponent<BoxCollider2D>()) return MeasureWith(box);
    if (auto* box = GetComponent<BoxCollider2D>()) return MeasureWith(box);
    if (auto* collider = GetComponent<Collider>()) return MeasureWith(collider);
    return Vector2(0);
}

bool FitToScreen::ViewHasSize(bool hasSize) const {
    // A perspective camera measured at depth 0 sees a single point: nothing can fit in that,
    // and a scale of zero or below would make the object vanish or turn it inside out.
    if (!hasSize)
        Log::Error("{}: the visible area measures nothing (camera {}); the scale is kept",
                   gameObject().path(), theCamera ? theCamera->gameObject().name() : "none");
    return hasSize;
}

float FitToScreen::StepDown(float start, const std::function<bool(float)>& fits) const {
    float k = start;
    for (long i = 0; i < kMaxSteps && !fits(k); ++i) {
        if (k - kStep <= 0) break;  // the smallest step up from zero is as small as it goes
        k -= kStep;
    }
    return k;
}

void FitToScreen::AdjustPositions() {
    lastScreenWidth = static_cast<float>(Screen::width());
    lastScreenHeight = static_cast<float>(Screen::height());
    FindCamera();  // the camera may come later in the scene than this object
    Vector2 target = VisibleSize();
    if (!ViewHasSize(target.x > 0 && target.y > 0)) return;
    transform().SetLocalScale(Vector3(1));
    Vector2 size = MeasuredSize();
    float k = std::min(std::max(target.x / size.x, target.y / size.y), maxScaling);
    k = StepDown(k, [&](float v) { return v * size.x < target.x && v * size.y < target.y; });
    transform().SetLocalScale(Vector3(k, k, 1));
}
