#pragma once
// Where things land on the screen, in pixels: the screen shapes the game is checked on, the
// rectangle a renderer covers as a camera shows it, the camera that shows an object, and the
// size of a text as a player reads it.
#include <algorithm>
#include <string>

#include "platform/Camera.h"
#include "platform/GameObject.h"
#include "platform/Renderer.h"
#include "platform/Screen.h"
#include "platform/TextMesh.h"

/// The four shapes of screen (and a tall phone with a cut-out and a gesture bar).
struct ScreenShape {
    const char* name;
    int width, height;
    Rect safe;
};
inline const ScreenShape kScreenShapes[] = {
    {"1080x2340", 1080, 2340, {0, 0, 1080, 2340}},
    {"1080x2340 with cut-out", 1080, 2340, {0, 60, 1080, 2180}},
    {"540x960", 540, 960, {0, 0, 540, 960}},
    {"1536x2048", 1536, 2048, {0, 0, 1536, 2048}},
    {"1280x720", 1280, 720, {0, 0, 1280, 720}},
};

/// Pixels, origin bottom-left.
struct PixelRect {
    float left = 0, bottom = 0, right = 0, top = 0;
    float width() const { return right - left; }
    float height() const { return top - bottom; }
    bool Inside(const PixelRect& o, float slack = 0.5f) const {
        return left >= o.left - slack && right <= o.right + slack && bottom >= o.bottom - slack &&
               top <= o.top + slack;
    }
    bool Overlaps(const PixelRect& o) const {
        return left < o.right && o.left < right && bottom < o.top && o.bottom < top;
    }
    PixelRect Inset(float x, float y) const { return {left + x, bottom + y, right - x, top - y}; }
    std::string ToString() const {
        return "[" + std::to_string(left) + ".." + std::to_string(right) + " x " +
               std::to_string(bottom) + ".." + std::to_string(top) + "]";
    }
};

inline PixelRect ScreenRectOf(const Bounds& b, const Camera& cam) {
    const Vector3 lo = cam.WorldToScreenPoint(b.center - b.extents);
    const Vector3 hi = cam.WorldToScreenPoint(b.center + b.extents);
    return {std::min(lo.x, hi.x), std::min(lo.y, hi.y), std::max(lo.x, hi.x), std::max(lo.y, hi.y)};
}
inline PixelRect ScreenRectOf(const Renderer& r, const Camera& cam) {
    return ScreenRectOf(r.bounds(), cam);
}

/// The first camera (in drawing order) whose mask draws the object's layer and whose view
/// holds its position; nullptr when none does.
inline Camera* CameraShowing(const GameObject& o) {
    for (Camera* cam : Camera::allCameras()) {
        if (!(cam->cullingMask & (1 << o.layer()))) continue;
        const Vector3 v = cam->WorldToViewportPoint(o.transform().position());
        if (v.z > 0 && v.x >= 0 && v.x <= 1 && v.y >= 0 && v.y <= 1) return cam;
    }
    return nullptr;
}

/// The size of a text as type is measured, its em in pixels: the game's fonts (DejaVu) lay a
/// line out 1.164 em from ascent to descent.
inline float EmPixels(const TextMesh& text, const Camera& cam) {
    const float line = static_cast<float>(text.fontSize) * text.characterSize * 0.1f;
    const Transform& t = text.transform();
    const Vector3 a = cam.WorldToScreenPoint(t.position());
    const Vector3 b = cam.WorldToScreenPoint(t.TransformPoint({0, line, 0}));
    return std::abs(b.y - a.y) / 1.164f;
}
