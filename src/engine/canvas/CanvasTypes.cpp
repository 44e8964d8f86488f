/*
 * Makes the canvas component kinds known to the type registry and connects the canvas to drawing
 * and to the pointer. The overlay gets two functions: Canvas::Raycast, and LocateElement, which
 * finds the centre of an object's rect.
 */
#include "engine/canvas/CanvasTypes.h"

#include <memory>

#include "engine/canvas/CanvasDrawer.h"
#include "engine/canvas/CanvasLayout.h"
#include "engine/input/PointerOverlay.h"
#include "platform/AspectRatioFitter.h"
#include "platform/Canvas.h"
#include "platform/CanvasButton.h"
#include "platform/CanvasImage.h"
#include "platform/CanvasScaler.h"
#include "platform/CanvasSlider.h"
#include "platform/CanvasText.h"
#include "platform/RectTransform.h"
#include "platform/Registration.h"

namespace {
bool LocateElement(const GameObject& object, Vector2& point, bool& drawn) {
    const auto* rt = object.GetComponent<RectTransform>();
    // Without a RectTransform, point and drawn are left untouched.
    if (!rt) return false;
    // Comes before the lookup below, which answers from the last layout.
    Canvas::ForceUpdateCanvases();
    drawn = object.activeInHierarchy() && CanvasLayout::LiveCanvasOf(*rt) != nullptr;
    Rect r = rt->screenRect();
    // Filled in for hidden elements too, so drawn has to be checked separately. A rect at 100, 40
    // sized 60 by 20 gives 130, 50.
    point = Vector2(r.x + r.width * 0.5f, r.y + r.height * 0.5f);
    return true;
}
}  // namespace

void RegisterCanvasTypes() {
    // Canvas stands for the whole set: once it is registered, a repeated call adds no second
    // drawer or overlay.
    if (TypeRegistry::Of<Canvas>()) return;
    TypeRegistry::Register<Canvas, Component>("Canvas");
    TypeRegistry::Register<CanvasScaler, Component>("CanvasScaler");
    TypeRegistry::Register<RectTransform, Component>("RectTransform");
    TypeRegistry::Register<AspectRatioFitter, Component>("AspectRatioFitter");
    TypeRegistry::Register<CanvasImage, Component>("CanvasImage");
    TypeRegistry::Register<CanvasText, Component>("CanvasText");
    TypeRegistry::Register<CanvasButton, Component>("CanvasButton");
    TypeRegistry::Register<CanvasSlider, Component>("CanvasSlider");
    DrawRegistry::AddOverlay(std::make_shared<CanvasDrawer>());
    PointerOverlays::Add(PointerOverlay{&Canvas::Raycast, &LocateElement});
}
