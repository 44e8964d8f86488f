/*
 * Turns a pointer drag into a value and the value into a picture. OnCreate finds the camera and
 * the child objects; OnFrame then starts a drag by a ray against the thumb, maps the pointer's
 * world x to value, broadcasts it and calls UpdateBar. SetValue joins the same path at UpdateBar
 * but broadcasts nothing. The collider's world width is the scale for both directions, pointer to
 * value and value to thumb position.
 */
#include "widgets/SliderBar.h"

#include <algorithm>
#include <cmath>

#include "audio/SoundFxManager.h"
#include "platform/Animation.h"
#include "platform/BoxCollider2D.h"
#include "platform/Input.h"
#include "platform/Log.h"
#include "platform/Physics.h"
#include "platform/Registration.h"
#include "platform/SpriteRenderer.h"
#include "platform/World.h"

void SliderBar::Describe(TypeBuilder<SliderBar>& t) {
    t.field("maxValue", &SliderBar::maxValue)
        .field("value", &SliderBar::value)
        .field("bar", &SliderBar::bar)
        .field("scalingFactor", &SliderBar::scalingFactor)
        .field("thumb", &SliderBar::thumb)
        .field("animationName", &SliderBar::animationName)
        .field("messageToSend", &SliderBar::messageToSend)
        .field("isInteractable", &SliderBar::isInteractable)
        .field("cam", &SliderBar::cam)
        .call("SetValue", &SliderBar::SetValue)
        .call("SetMaxValue", &SliderBar::SetMaxValue)
        .call("UpdateBar", &SliderBar::UpdateBar);
}

namespace {
Camera* LastGuiOrthoCamera() {
    // The loop does not stop at a match, so the last one in the camera list wins. rfind with
    // position 0 tests for a name that starts with "GUI".
    Camera* found = nullptr;
    for (Camera* c : Camera::allCameras())
        if (c->orthographic && c->gameObject().name().rfind("GUI", 0) == 0) found = c;
    return found;
}
}  // namespace

void SliderBar::OnCreate() {
    // Each step runs only if the one before left cam empty, so a camera set in the scene takes
    // precedence.
    if (!cam) cam = GetComponent<Camera>();
    if (!cam) cam = LastGuiOrthoCamera();
    if (!cam) cam = Camera::main();
    if (Transform* t = transform().Find("Thumb")) thumb = &t->gameObject();
    // Replaces any value set through the registered field; the bar's own local scale, where there
    // is one, then stands for a full bar.
    scalingFactor = Vector2(1, 1);
    if (Transform* b = transform().Find("Bar")) {
        if (auto* sprite = b->gameObject().GetComponent<SpriteRenderer>()) {
            bar = sprite;
            scalingFactor = Vector2(b->localScale().x, b->localScale().y);
        }
    }
}

void SliderBar::OnStart() {
    if (thumb && !GetComponent<Collider>() && !GetComponent<BoxCollider2D>())
        Log::Error("SliderBar on {} has no collider to measure its width; it cannot be dragged",
                   gameObject().path());
    UpdateBar();
}

float SliderBar::WorldWidth() const {
    if (auto* solid = GetComponent<Collider>()) return solid->bounds().size().x;
    if (auto* flat = GetComponent<BoxCollider2D>()) return flat->bounds().size().x;
    return 0.0f;
}

void SliderBar::OnFrame() {
    if (!isInteractable || !thumb) return;
    if (!Input::GetMouseButton(0)) {
        // a released drag clicks, except on the music slider, which has music to listen to
        if (isDragged && gameObject().name().find("Music") == std::string::npos)
            if (SoundFxManager* sound = SoundFxManager::GetInstance()) sound->PlayClickSound();
        isDragged = false;
        return;
    }
    Camera* camera = cam.Get();
    if (!camera) return;
    Vector3 pointer = Input::mousePosition();
    if (!isDragged) {
        RaycastHit hit;
        Ray ray = camera->ScreenPointToRay(Vector2(pointer.x, pointer.y));
        // Tested in every frame the button is held, so a pointer that slides onto the thumb also
        // starts a drag. Once started, the drag lasts until the button is released, even off the
        // thumb.
        if (Physics::Raycast(ray, hit, kPickDistance) && hit.object == thumb) isDragged = true;
        if (!isDragged) return;
    }
    float width = WorldWidth();
    if (!(width > 0)) return;
    Vector3 origin = transform().position();
    // ScreenToWorldPoint needs the distance along the view direction; taking the slider's own
    // makes the x below lie at the slider's depth.
    float depth = glm::dot(origin - camera->transform().position(), camera->transform().forward());
    // Example: with maxValue 100, width 4 and a pointer 1 unit right of the origin the value is
    // 25; left of the origin it is 0.
    float x = camera->ScreenToWorldPoint(Vector3(pointer.x, pointer.y, depth)).x;
    // the slider's origin is its left end
    value = std::clamp(maxValue * (x - origin.x) / width, 0.0f, maxValue);
    World::Broadcast(messageToSend, value);
    UpdateBar();
}

void SliderBar::SetValue(float newValue) {
    value = newValue;
    UpdateBar();
}

void SliderBar::SetMaxValue(int newMaxValue) {
    // Does not redraw; the bar follows at the next SetValue or UpdateBar.
    maxValue = static_cast<float>(newMaxValue);
}

int SliderBar::GetPercentValue() const {
    // nearbyint rounds halves to even in the default rounding mode
    return static_cast<int>(std::nearbyint(static_cast<double>(value) * 100.0 / maxValue));
}

void SliderBar::UpdateBar() {
    // Comes before the maxValue check so that the far negative initial value is cleared even when
    // there is no range to draw.
    if (value < 0) value = 0;
    if (!(maxValue > 0)) return;
    float fraction = value / maxValue;
    if (!animationName.empty()) {
        if (auto* animation = GetComponent<Animation>()) {
            // The clip is read backwards: its start is the full bar and its end the empty one.
            // With a length of 2 s, a quarter full samples 1.5 s.
            float length = animation->Length(animationName);
            animation->Sample(animationName, value <= 0 ? length : (1.0f - fraction) * length);
        }
        if (GameObject* t = thumb.Get()) {
            // The product of the x scales up to the root converts the world width to the thumb's
            // local units: width 8 under a total scale of 2 is 4 local units, so at a quarter the
            // thumb sits at 1.
            float scale = 1.0f;
            for (const Transform* p = &transform(); p; p = p->parent()) scale *= p->localScale().x;
            Vector3 local = t->transform().localPosition();
            local.x = (scale != 0.0f ? WorldWidth() / scale : 0.0f) * fraction;
            t->transform().SetLocalPosition(local);
        }
        return;
    }
    if (SpriteRenderer* sprite = bar.Get())
        sprite->transform().SetLocalScale(Vector3(scalingFactor.x * fraction, 1, 1));
}
