/*
 * Turns a canvas's tree of objects into a flat list of elements, each with a rect in canvas units
 * and one in screen pixels. Run sets the canvas's scale and size, then Walk and Place recurse from
 * parent to child, and Record stores each result on the RectTransform itself. An element's draw
 * order is its index in that list, which LiveCanvasOf uses to find the owning canvas without a
 * search. Rects, pictures and texts read from an element are therefore those of the last layout
 * and stay unchanged until the next Run.
 */
#include "engine/canvas/CanvasLayout.h"

#include <algorithm>
#include <cmath>

#include "platform/AspectRatioFitter.h"
#include "platform/Canvas.h"
#include "platform/CanvasImage.h"
#include "platform/CanvasScaler.h"
#include "platform/CanvasText.h"
#include "platform/GameObject.h"
#include "platform/RectTransform.h"
#include "platform/Screen.h"
#include "platform/TypeRegistry.h"

namespace {
// Canvas units of one element to screen pixels: a scale and an offset per axis (elements neither
// rotate nor shear, so this is all a layout needs).
struct ToScreen {
    Vector2 scale{1, 1};
    Vector2 offset{0, 0};
    Vector2 Apply(const Vector2& p) const { return p * scale + offset; }
};

// Replaces the rect from the anchors with one of the wanted width to height ratio. A ratio of zero
// or less counts as 1, which keeps the divisions below defined.
Rect Fitted(const AspectRatioFitter& fitter, const Rect& r, const Rect& parent,
            const Vector2& pivot) {
    float ratio = fitter.aspectRatio > 0 ? fitter.aspectRatio : 1.0f;
    Rect out = r;
    // Resizes about the pivot: the point at pivot fraction of the old rect is at the same fraction
    // of the new one. With x 0, width 100, pivot 0.5 and a new width of 60, x becomes 20.
    auto keepPivot = [&](float w, float h) {
        out.x = r.x + (r.width - w) * pivot.x;
        out.y = r.y + (r.height - h) * pivot.y;
        out.width = w;
        out.height = h;
    };
    // Ignores the element's own rect and shares out the parent's spare room by the pivot. When the
    // result is larger than the parent the spare room is negative, so the overhang is shared out
    // the same way.
    auto inParent = [&](float w, float h) {
        out.x = parent.x + (parent.width - w) * pivot.x;
        out.y = parent.y + (parent.height - h) * pivot.y;
        out.width = w;
        out.height = h;
    };
    switch (fitter.aspectMode) {
        case AspectMode::None:
            break;
        case AspectMode::WidthControlsHeight:
            keepPivot(r.width, r.width / ratio);
            break;
        case AspectMode::HeightControlsWidth:
            keepPivot(r.height * ratio, r.height);
            break;
        case AspectMode::FitInParent:
        case AspectMode::EnvelopeParent: {
            if (parent.height <= 0) break;
            // In a 200 by 100 parent with ratio 1, wider is true. FitInParent then takes the
            // height and gives 100 by 100 at x 50 for a centred pivot; EnvelopeParent takes the
            // width and gives 200 by 200 at y -50.
            bool wider = parent.width / parent.height > ratio;
            bool byHeight = fitter.aspectMode == AspectMode::FitInParent ? wider : !wider;
            if (byHeight)
                inParent(parent.height * ratio, parent.height);
            else
                inParent(parent.width, parent.width / ratio);
            break;
        }
    }
    return out;
}

// What layout needs of an object, found in one pass over its components by comparing kinds
// (a cast per component and kind cost more than the layout arithmetic itself).
struct Parts {
    RectTransform* rect = nullptr;
    const AspectRatioFitter* fitter = nullptr;
    CanvasImage* image = nullptr;
    CanvasText* text = nullptr;
    bool nestedCanvas = false;
};

Parts PartsOf(const GameObject& o) {
    // These kinds are looked up once, at the first call, and kept for good, so the canvas types
    // must be registered before the first layout runs.
    static const TypeInfo* const rectKind = TypeRegistry::Of<RectTransform>();
    static const TypeInfo* const fitterKind = TypeRegistry::Of<AspectRatioFitter>();
    static const TypeInfo* const canvasKind = TypeRegistry::Of<Canvas>();
    static const TypeInfo* const imageKind = TypeRegistry::Of<CanvasImage>();
    static const TypeInfo* const textKind = TypeRegistry::Of<CanvasText>();
    Parts parts;
    for (const auto& c : o.components()) {
        if (c->destroyed()) continue;
        const TypeInfo* kind = c->type();
        // A RectTransform or a nested Canvas counts even while disabled, whereas a disabled
        // fitter, image or text is left out. The casts below rely on the kind having been compared
        // first. If an object has two components of one kind, the later one wins.
        if (kind == rectKind)
            parts.rect = static_cast<RectTransform*>(c.get());
        else if (kind == fitterKind && c->enabled())
            parts.fitter = static_cast<const AspectRatioFitter*>(c.get());
        else if (kind == canvasKind)
            parts.nestedCanvas = true;
        else if (kind == imageKind && c->enabled())
            parts.image = static_cast<CanvasImage*>(c.get());
        else if (kind == textKind && c->enabled())
            parts.text = static_cast<CanvasText*>(c.get());
    }
    return parts;
}

// Walk and Place call each other on the way down the tree, so both are declared before either is
// defined.
void Walk(std::vector<RectTransform*>& out, const Transform& parent, const Rect& parentRect,
          const ToScreen& parentToScreen);

void Place(std::vector<RectTransform*>& out, const Parts& parts, const Rect& parentRect,
           const ToScreen& parentToScreen);
}  // namespace

// The image and text are borrowed pointers, kept so that later readers need not go through the
// object's components again. Null means the element had none enabled at this layout.
void CanvasLayout::Record(RectTransform& rt, const Rect& rect, const Rect& screen, int order,
                          CanvasImage* image, CanvasText* text) {
    rt.rect_ = rect;
    rt.screenRect_ = screen;
    rt.drawOrder_ = order;
    rt.image_ = image;
    rt.text_ = text;
}

CanvasImage* CanvasLayout::ImageOf(const RectTransform& rt) {
    return rt.image_;
}

CanvasText* CanvasLayout::TextOf(const RectTransform& rt) {
    return rt.text_;
}

namespace {
void Place(std::vector<RectTransform*>& out, const Parts& parts, const Rect& parentRect,
           const ToScreen& parentToScreen) {
    RectTransform& rt = *parts.rect;
    GameObject& o = rt.gameObject();
    Rect r = rt.RectIn(parentRect);
    // The fitter has to act before the pivot point is worked out, because it changes the rect the
    // pivot is a fraction of.
    if (parts.fitter) r = Fitted(*parts.fitter, r, parentRect, rt.pivot);

    // The object's own scale and position act about the pivot, on it and on its children.
    Vector2 pivot(r.x + rt.pivot.x * r.width, r.y + rt.pivot.y * r.height);
    Vector3 ls = o.transform().localScale();
    Vector3 lp = o.transform().localPosition();
    Vector2 k(ls.x, ls.y);
    ToScreen mine;
    mine.scale = parentToScreen.scale * k;
    // This is pivot + (p - pivot) * k, rearranged into a scale and an offset, then passed through
    // the parent's mapping. With a pivot at 50 and k of 2, the point 40 lands at 30 and the pivot
    // stays at 50. Children's rects are computed from the unscaled r, so scale and position reach
    // them only through this mapping.
    mine.offset =
        parentToScreen.scale * (pivot - pivot * k + Vector2(lp.x, lp.y)) + parentToScreen.offset;
    Vector2 a = mine.Apply(Vector2(r.x, r.y));
    Vector2 b = mine.Apply(Vector2(r.x + r.width, r.y + r.height));
    // A negative scale swaps the corners, so the smaller coordinate and the absolute difference
    // keep the width and height from going negative.
    Rect screen{std::min(a.x, b.x), std::min(a.y, b.y), std::fabs(b.x - a.x), std::fabs(b.y - a.y)};

    // The size is read before the push, so the stored order equals the element's index.
    // LiveCanvasOf depends on that, and parents come before their children.
    CanvasLayout::Record(rt, r, screen, static_cast<int>(out.size()), parts.image, parts.text);
    out.push_back(&rt);
    Walk(out, o.transform(), r, mine);
}

void Walk(std::vector<RectTransform*>& out, const Transform& parent, const Rect& parentRect,
          const ToScreen& parentToScreen) {
    for (const Transform* child : parent.children()) {
        GameObject& o = child->gameObject();
        // Checking the object's own flag is enough, since the walk only gets here through active
        // ancestors and Run stops early for an inactive canvas.
        if (!o.activeSelf() || o.destroyed()) continue;  // hidden subtrees are not laid out
        Parts parts = PartsOf(o);
        // Skipping an object without a RectTransform also skips everything below it, even children
        // that have one.
        if (parts.nestedCanvas || !parts.rect) continue;  // a nested canvas lays itself out
        Place(out, parts, parentRect, parentToScreen);
    }
}
}  // namespace

void CanvasLayout::Run(Canvas& canvas) {
    float w = static_cast<float>(Screen::width()), h = static_cast<float>(Screen::height());
    float factor = 1;
    if (auto* scaler = canvas.GetComponent<CanvasScaler>(); scaler && scaler->enabled())
        factor = scaler->FactorFor(w, h);
    canvas.scaleFactor_ = factor;
    // Dividing by the factor gives the size in canvas units: a 1920 by 1080 screen at factor 1.5
    // is laid out as 1280 by 720.
    canvas.size_ = Vector2(w / factor, h / factor);
    // Cleared before the active check, so a hidden canvas ends with an empty list and its former
    // elements are no longer found by LiveCanvasOf.
    canvas.elements_.clear();
    if (!canvas.isActiveAndEnabled()) return;
    ToScreen root;
    root.scale = Vector2(factor);
    Rect rootRect{0, 0, canvas.size_.x, canvas.size_.y};
    // The canvas object's own RectTransform, when it has one, is the root element.
    if (auto* rt = canvas.GetComponent<RectTransform>()) {
        Parts parts = PartsOf(canvas.gameObject());
        // The root covers the whole screen whatever its own anchors, scale or position say. Order
        // 0 is right because the list has just been cleared.
        CanvasLayout::Record(*rt, rootRect, Rect{0, 0, w, h}, 0, parts.image, parts.text);
        canvas.elements_.push_back(rt);
    }
    Walk(canvas.elements_, canvas.transform(), rootRect, root);
}

// Sorting happens on every call, so a changed sortingOrder takes effect at the next one. The
// strict comparison leaves canvases of equal order as they were.
std::vector<Canvas*>& CanvasLayout::Live() {
    static std::vector<Canvas*> live;
    // An insertion sort: stable like the order of enabling, and it allocates nothing, since
    // this runs every frame.
    for (std::size_t i = 1; i < live.size(); ++i)
        for (std::size_t j = i; j > 0 && live[j]->sortingOrder < live[j - 1]->sortingOrder; --j)
            std::swap(live[j], live[j - 1]);
    return live;
}

Canvas* CanvasLayout::LiveCanvasOf(const RectTransform& element) {
    for (Canvas* c : Live()) {
        const auto& list = c->elements();
        // The stored order may be left over from an earlier layout or belong to another canvas, so
        // it is bounds checked and the slot must hold this very element.
        int i = element.drawOrder();
        if (i >= 0 && i < static_cast<int>(list.size()) &&
            list[static_cast<std::size_t>(i)] == &element)
            return c;
    }
    return nullptr;
}
