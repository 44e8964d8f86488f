#include "engine/gl/RendererVisibility.h"

#include "engine/gl/Frustum.h"
#include "platform/Camera.h"
#include "platform/GameObject.h"
#include "platform/Renderer.h"
#include "platform/World.h"

namespace {
bool InMask(int mask, int layer) {
    return layer >= 0 && layer < 32 && (static_cast<unsigned>(mask) >> layer) & 1u;
}
}  // namespace

void RendererVisibility::SetVisible(Renderer& renderer, bool visible) {
    renderer.visible_ = visible;
}

void RendererVisibility::Update() {
    struct View {
        Frustum frustum;
        int mask;
    };
    std::vector<View> views;
    for (Camera* c : Camera::allCameras())
        views.push_back(View{Frustum(c->projectionMatrix() * c->viewMatrix()), c->cullingMask});

    changes_.clear();
    for (Renderer* r : World::FindObjectsOfType<Renderer>(true)) {
        bool seen = false;
        if (r->isActiveAndEnabled()) {
            Bounds box = r->bounds();
            int layer = r->gameObject().layer();
            for (const View& v : views)
                if (InMask(v.mask, layer) && v.frustum.Intersects(box)) {
                    seen = true;
                    break;
                }
        }
        if (seen != r->isVisible()) {
            SetVisible(*r, seen);
            changes_.push_back(Change{ComponentRef<Renderer>(r), seen});
        }
    }

    // Handlers run after the pass; each may destroy objects, so every step is looked up again.
    for (const Change& change : changes_) {
        Renderer* r = change.renderer.Get();
        if (!r) continue;
        std::vector<ComponentRefBase> targets;
        for (const auto& c : r->gameObject().components()) targets.emplace_back(c.get());
        for (const ComponentRefBase& ref : targets) {
            Component* c = ref.GetComponent();
            if (!c) continue;
            if (change.visible)
                c->OnEnterView();
            else
                c->OnLeaveView();
        }
    }
}
