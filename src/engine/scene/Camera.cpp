#include "platform/Camera.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/GameObject.h"
#include "platform/Registration.h"
#include "platform/Transform.h"
#include "platform/World.h"

// Camera space follows the game's world: the camera looks along its transform's +z with +x to
// the right of the screen. OpenGL looks down -z, so the view matrix mirrors z on the way in.

namespace {
// Scene files may hold nonsense; keep the projection finite instead of filling the screen
// with NaNs.
float SafeFov(float degrees) {
    return std::clamp(degrees, 0.01f, 179.0f);
}
float SafeNear(float n) {
    return std::fmax(n, 1e-4f);
}
float SafeFar(float n, float f) {
    return std::fmax(f, SafeNear(n) + 1e-3f);
}

bool Usable(const Camera* c) {
    return c && c->isActiveAndEnabled();
}
}  // namespace

void Camera::Describe(TypeBuilder<Camera>& t) {
    t.field("orthographic", &Camera::orthographic)
        .field("fieldOfView", &Camera::fieldOfView)
        .field("orthographicSize", &Camera::orthographicSize)
        .field("nearClipPlane", &Camera::nearClipPlane)
        .field("farClipPlane", &Camera::farClipPlane)
        .field("depth", &Camera::depth)
        .field("viewport", &Camera::viewport)
        .field("cullingMask", &Camera::cullingMask)
        .field("clearFlags", &Camera::clearFlags)
        .field("backgroundColor", &Camera::backgroundColor);
}

Camera* Camera::main() {
    // Asked every frame by game code, so it looks through the cameras, not every object.
    // Usually one carries the tag; with several, the first object in scene order wins, as a
    // scan of the objects finds it.
    Camera* first = nullptr;
    bool several = false;
    for (Camera* c : Existing())
        if (Usable(c) && !c->gameObject().isTemplate() && c->gameObject().tag() == "MainCamera") {
            several = first != nullptr;
            if (!first) first = c;
            if (several) break;
        }
    if (!several) return first;
    for (GameObject* o : World::ObjectList()) {
        if (o->destroyed() || !o->activeInHierarchy() || o->tag() != "MainCamera") continue;
        Camera* found = nullptr;
        o->EachComponent<Camera>([&](Camera* c) {
            if (!found && Usable(c)) found = c;
        });
        if (found) return found;
    }
    return first;
}

Camera::Camera() {
    Existing().push_back(this);
}

Camera::~Camera() {
    std::erase(Existing(), this);
}

std::vector<Camera*>& Camera::Existing() {
    // Never destroyed, so a camera that outlives the program's statics can still leave it.
    static auto* cameras = new std::vector<Camera*>();
    return *cameras;
}

std::vector<Camera*> Camera::allCameras() {
    std::vector<Camera*> cameras;
    CollectCameras(cameras);
    return cameras;
}

void Camera::CollectCameras(std::vector<Camera*>& out) {
    out.clear();
    for (Camera* c : Existing())
        if (Usable(c) && !c->gameObject().isTemplate()) out.push_back(c);
    // Insertion sort: stable, so equal depths keep their order and the draw order is
    // repeatable, and unlike std::stable_sort it needs no buffer for a list this short.
    for (std::size_t i = 1; i < out.size(); ++i)
        for (std::size_t j = i; j > 0 && out[j]->depth < out[j - 1]->depth; --j)
            std::swap(out[j], out[j - 1]);
}

Camera* Camera::FindByName(std::string_view objectName) {
    GameObject* o = World::Find(objectName);
    if (!o) return nullptr;
    for (Camera* c : o->GetComponents<Camera>())
        if (Usable(c)) return c;
    return nullptr;
}

Rect Camera::pixelRect() const {
    float x0 = std::clamp(viewport.x, 0.0f, 1.0f);
    float y0 = std::clamp(viewport.y, 0.0f, 1.0f);
    float x1 = std::clamp(viewport.x + viewport.z, 0.0f, 1.0f);
    float y1 = std::clamp(viewport.y + viewport.w, 0.0f, 1.0f);
    auto w = static_cast<float>(Screen::width());
    auto h = static_cast<float>(Screen::height());
    return Rect{x0 * w, y0 * h, std::fmax(x1 - x0, 0.0f) * w, std::fmax(y1 - y0, 0.0f) * h};
}

float Camera::aspect() const {
    Rect r = pixelRect();
    if (r.width <= 0 || r.height <= 0) return Screen::aspect();
    return r.width / r.height;
}

Matrix4 Camera::viewMatrix() const {
    const Transform& t = transform();
    Matrix4 worldToLocal =
        glm::mat4_cast(glm::conjugate(t.rotation())) * glm::translate(Matrix4(1.0f), -t.position());
    return glm::scale(Matrix4(1.0f), Vector3(1, 1, -1)) * worldToLocal;
}

Matrix4 Camera::projectionMatrix() const {
    float n = SafeNear(nearClipPlane), f = SafeFar(nearClipPlane, farClipPlane);
    float a = aspect();
    if (orthographic) {
        float s = orthographicSize;
        return glm::ortho(-s * a, s * a, -s, s, n, f);
    }
    return glm::perspective(SafeFov(fieldOfView) * math::kDegToRad, a, n, f);
}

Vector3 Camera::WorldToViewportPoint(const Vector3& world) const {
    Vector4 view = viewMatrix() * Vector4(world, 1.0f);
    Vector4 clip = projectionMatrix() * view;
    float w = clip.w;
    if (std::fabs(w) < 1e-7f) w = w < 0 ? -1e-7f : 1e-7f;  // a point on the camera's plane
    Vector2 ndc = Vector2(clip.x, clip.y) / w;
    return Vector3((ndc + 1.0f) * 0.5f, -view.z);
}

Vector3 Camera::WorldToScreenPoint(const Vector3& world) const {
    Vector3 v = WorldToViewportPoint(world);
    Rect r = pixelRect();
    return Vector3(r.x + v.x * r.width, r.y + v.y * r.height, v.z);
}

Vector3 Camera::ViewportToWorldPoint(const Vector3& viewportPoint) const {
    // The point of camera space at the given depth, then out to the world by the camera's pose.
    Vector2 ndc = Vector2(viewportPoint) * 2.0f - 1.0f;
    float depthAlong = viewportPoint.z;
    float halfHeight = orthographic
                           ? orthographicSize
                           : depthAlong * std::tan(SafeFov(fieldOfView) * math::kDegToRad * 0.5f);
    Vector3 local(ndc.x * halfHeight * aspect(), ndc.y * halfHeight, depthAlong);
    const Transform& t = transform();
    return t.position() + t.rotation() * local;
}

Vector3 Camera::ScreenToWorldPoint(const Vector3& screen) const {
    Rect r = pixelRect();
    if (r.width <= 0 || r.height <= 0) return transform().position();
    return ViewportToWorldPoint(
        Vector3((screen.x - r.x) / r.width, (screen.y - r.y) / r.height, screen.z));
}

Ray Camera::ViewportPointToRay(const Vector2& viewportPoint) const {
    float n = SafeNear(nearClipPlane);
    Ray ray;
    ray.origin = ViewportToWorldPoint(Vector3(viewportPoint, n));
    if (orthographic) {
        ray.direction = transform().forward();
    } else {
        Vector3 far = ViewportToWorldPoint(Vector3(viewportPoint, n + 1.0f));
        ray.direction = glm::normalize(far - ray.origin);
    }
    return ray;
}

Ray Camera::ScreenPointToRay(const Vector2& screen) const {
    Rect r = pixelRect();
    if (r.width <= 0 || r.height <= 0) return Ray{transform().position(), transform().forward()};
    return ViewportPointToRay(Vector2((screen.x - r.x) / r.width, (screen.y - r.y) / r.height));
}
