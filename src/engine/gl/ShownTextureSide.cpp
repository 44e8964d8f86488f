/*
 * Estimates how many pixels one repeat of a texture covers: its length in world units times the
 * pixels per unit at the box's nearest point.
 */
#include "engine/gl/ShownTextureSide.h"

#include <algorithm>
#include <cmath>

#include "platform/Camera.h"
#include "platform/Transform.h"

float ShownTextureSide(const Camera& camera, const Bounds& bounds, Vector2 tiling,
                       float pictureHeight) {
    const Vector3 size = bounds.size();
    // The floor avoids a division by zero; tiling (4, 2) on a 10 unit mesh gives a span of 2.5.
    const float repeats = std::max({std::fabs(tiling.x), std::fabs(tiling.y), 1e-3f});
    const float span = std::max({size.x, size.y, size.z}) / repeats;
    float pixelsPerUnit = 0;
    if (camera.orthographic) {
        pixelsPerUnit = pictureHeight / (2 * std::max(camera.orthographicSize, 1e-3f));
    } else {
        const Vector3 eye = camera.transform().position();
        const Vector3 nearest = glm::clamp(eye, bounds.min(), bounds.max());
        // With the eye inside the box the dot product is 0, so the near plane's distance is used.
        const float depth = std::max(glm::dot(nearest - eye, camera.transform().forward()),
                                     std::max(camera.nearClipPlane, 1e-3f));
        const float halfHeight = depth * std::tan(glm::radians(camera.fieldOfView) * 0.5f);
        pixelsPerUnit = pictureHeight / (2 * halfHeight);
    }
    const float side = span * pixelsPerUnit;
    // HeldLean in the texture cache takes 0 as not known.
    return std::isfinite(side) ? side : 0.0f;
}
