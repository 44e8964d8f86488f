#pragma once
// Cameras: perspective or orthographic projection, depth order, viewport and culling mask.
#include <string_view>
#include <vector>
#include "platform/EnumNames.h"

#include "platform/Component.h"
#include "platform/Math.h"
#include "platform/Screen.h"

struct Ray {
    Vector3 origin{0};
    Vector3 direction{0, 0, 1};
    Vector3 GetPoint(float distance) const { return origin + direction * distance; }
};

template <typename T>
class TypeBuilder;

enum class CameraClear { Skybox, SolidColor, DepthOnly, Nothing };
template <>
struct EnumNames<CameraClear> {
    static constexpr const char* names[] = {"Skybox", "SolidColor", "DepthOnly", "Nothing"};
};

class Camera : public Component {
public:
    Camera();
    ~Camera() override;

    bool orthographic = false;
    float fieldOfView = 60.0f;      // vertical, degrees
    float orthographicSize = 5.0f;  // half the view height in world units
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000.0f;
    float depth = 0.0f;            // cameras draw in increasing depth
    Vector4 viewport{0, 0, 1, 1};  // x, y, width, height as fractions of the screen
    int cullingMask = -1;          // bit n set: objects on layer n are drawn
    CameraClear clearFlags = CameraClear::Skybox;
    Color backgroundColor{0.19f, 0.30f, 0.47f, 1.0f};

    /// The camera tagged "MainCamera" (the first enabled one), or nullptr.
    static Camera* main();
    /// Every enabled camera of active objects, in increasing depth (equal depths in the order
    /// the cameras were made).
    static std::vector<Camera*> allCameras();
    /// The same into out (cleared first): a caller that keeps out between frames allocates
    /// nothing for it.
    static void CollectCameras(std::vector<Camera*>& out);
    /// The enabled camera on the active object of that name (or path), or nullptr.
    static Camera* FindByName(std::string_view objectName);
    /// The fields scene files set and copies carry.
    static void Describe(TypeBuilder<Camera>& t);

    /// Pixel rectangle of the viewport on the screen.
    Rect pixelRect() const;
    float aspect() const;
    Matrix4 viewMatrix() const;
    Matrix4 projectionMatrix() const;

    /// A screen point in pixels (origin bottom-left) with z = distance from the camera, to world.
    Vector3 ScreenToWorldPoint(const Vector3& screen) const;
    /// World point to viewport fractions (0..1), z = distance in front of the camera.
    Vector3 WorldToViewportPoint(const Vector3& world) const;
    /// World point to screen pixels (origin bottom-left), z = distance in front of the camera.
    Vector3 WorldToScreenPoint(const Vector3& world) const;
    Vector3 ViewportToWorldPoint(const Vector3& viewportPoint) const;
    Ray ScreenPointToRay(const Vector2& screen) const;
    Ray ViewportPointToRay(const Vector2& viewportPoint) const;

private:
    // Every camera that exists, in the order they were made, kept on construction and
    // destruction: finding the cameras is asked several times a frame, and a scan of every
    // object's components for the one or two cameras was most of its cost.
    static std::vector<Camera*>& Existing();
};
