/*
 * Keeps the shared list of enabled canvases and finds the object under a pointer. A canvas joins
 * the list when enabled and leaves it when disabled or destroyed. UpdateLayout stamps the frame
 * number, so EnsureLaidOut lays a canvas out at most once per frame, while Raycast lays out every
 * listed canvas again before testing rects.
 */
#include "platform/Canvas.h"

#include <algorithm>

#include "engine/canvas/CanvasLayout.h"
#include "platform/CanvasButton.h"
#include "platform/CanvasImage.h"
#include "platform/CanvasSlider.h"
#include "platform/CanvasText.h"
#include "platform/GameObject.h"
#include "platform/RectTransform.h"
#include "platform/Registration.h"
#include "platform/Time.h"

namespace {
std::vector<Canvas*>& Live() {
    return CanvasLayout::Live();
}

bool TakesPointer(const RectTransform& rt) {
    const CanvasImage* image = CanvasLayout::ImageOf(rt);
    const CanvasText* text = CanvasLayout::TextOf(rt);
    return (image && image->raycastTarget) || (text && text->raycastTarget);
}

// The button or slider an element belongs to gets the pointer; a plain image keeps it, so a
// dialog's backdrop blocks what lies behind.
GameObject* Receiver(GameObject& hit, const Canvas& canvas) {
    // The walk up ends at the canvas's own object, which is still checked, so a control above the
    // canvas never receives the hit.
    for (Transform* t = &hit.transform(); t; t = t->parent()) {
        GameObject& o = t->gameObject();
        if (o.GetComponent<CanvasButton>() || o.GetComponent<CanvasSlider>()) return &o;
        if (&o == &canvas.gameObject()) break;
    }
    return &hit;
}
}  // namespace

void Canvas::Describe(TypeBuilder<Canvas>& t) {
    t.field("sortingOrder", &Canvas::sortingOrder);
}

void Canvas::OnEnable() {
    if (std::find(Live().begin(), Live().end(), this) == Live().end()) Live().push_back(this);
}

void Canvas::OnDisable() {
    std::erase(Live(), this);
    elements_.clear();
}

Canvas::~Canvas() {
    std::erase(Live(), this);
}

void Canvas::UpdateLayout() {
    CanvasLayout::Run(*this);
    laidOutAt_ = Time::frameCount();
}

void Canvas::EnsureLaidOut() {
    if (laidOutAt_ != Time::frameCount()) UpdateLayout();
}

void Canvas::ForceUpdateCanvases() {
    for (Canvas* c : Live()) c->UpdateLayout();
}

std::vector<Canvas*> Canvas::All() {
    // The caller gets a copy, so it can loop while canvases are enabled or disabled.
    return Live();
}

GameObject* Canvas::Raycast(const Vector2& screenPoint) {
    if (Live().empty()) return nullptr;
    ForceUpdateCanvases();
    // CanvasDrawer draws both lists forwards; going through them backwards meets the topmost
    // element first.
    for (auto c = Live().rbegin(); c != Live().rend(); ++c) {
        const auto& elements = (*c)->elements();
        for (auto e = elements.rbegin(); e != elements.rend(); ++e) {
            if ((*e)->screenRect().Contains(screenPoint) && TakesPointer(**e))
                return Receiver((*e)->gameObject(), **c);
        }
    }
    return nullptr;
}
