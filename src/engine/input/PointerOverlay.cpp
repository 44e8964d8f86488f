/*
 * Keeps one list of overlay layers and asks them in the order they were added; the first layer
 * that answers wins.
 */
#include "engine/input/PointerOverlay.h"

#include <vector>

namespace {
std::vector<PointerOverlay>& Overlays() {
    // Built at first use, so a layer can register even from another file's static initializer.
    static std::vector<PointerOverlay> overlays;
    return overlays;
}
}  // namespace

void PointerOverlays::Add(const PointerOverlay& overlay) {
    for (const auto& o : Overlays())
        if (o.hitTest == overlay.hitTest) return;
    Overlays().push_back(overlay);
}

GameObject* PointerOverlays::HitTest(const Vector2& screenPoint) {
    for (const auto& o : Overlays())
        if (o.hitTest)
            if (GameObject* hit = o.hitTest(screenPoint)) return hit;
    return nullptr;
}

bool PointerOverlays::Locate(const GameObject& object, Vector2& screenPoint, bool& drawn) {
    for (const auto& o : Overlays())
        if (o.locate && o.locate(object, screenPoint, drawn)) return true;
    return false;
}
