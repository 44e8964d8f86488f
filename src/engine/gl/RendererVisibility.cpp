#include "engine/gl/RendererVisibility.h"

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
    Camera::CollectCameras(cameras_);
    views_.clear();
    for (Camera* c : cameras_)
        views_.push_back(View{Frustum(c->projectionMatrix() * c->viewMatrix()), c->cullingMask});

    // The pass runs no scene code, so it walks the world's own list (inactive objects too:
    // a renderer switched off leaves the view).
    changes_.clear();
    auto test = [&](Renderer* r) {
        bool seen = false;
        if (r->isActiveAndEnabled()) {
            Bounds box = r->bounds();
            int layer = r->gameObject().layer();
            for (const View& v : views_)
                if (InMask(v.mask, layer) && v.frustum.Intersects(box)) {
                    seen = true;
                    break;
                }
        }
        if (seen != r->isVisible()) {
            SetVisible(*r, seen);
            changes_.push_back(Change{ComponentRef<Renderer>(r), seen});
        }
    };
    for (GameObject* o : World::ObjectList())
        if (!o->destroyed()) o->EachComponent<Renderer>(test);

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
