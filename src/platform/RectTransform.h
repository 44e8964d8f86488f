#pragma once
// Where an element of a canvas sits. Each edge comes from the anchors (fractions of the parent's
// rect) plus offsets in canvas units: the element spans its anchors' box grown by sizeDelta, and
// its pivot lies anchoredPosition away from the anchors' point at the pivot. The object's local
// scale scales the element and its children about the pivot; its local x and y add to
// anchoredPosition, so tweens and clips move and squash elements as they do 3D objects.
#include "platform/Component.h"
#include "platform/Math.h"
#include "platform/Screen.h"

template <typename T>
class TypeBuilder;
class Canvas;
class CanvasImage;
class CanvasText;

class RectTransform final : public Component {
public:
    Vector2 anchorMin{0.5f, 0.5f};
    Vector2 anchorMax{0.5f, 0.5f};
    /// The element's own point (0..1 from its bottom-left) that anchoredPosition places.
    Vector2 pivot{0.5f, 0.5f};
    Vector2 anchoredPosition{0, 0};
    /// Size beyond the anchors' box: the whole size when both anchors are equal.
    Vector2 sizeDelta{100, 100};

    /// Canvas units, origin at the canvas's bottom-left, before any scale; as of the last layout.
    Rect rect() const { return rect_; }
    /// Screen pixels, origin bottom-left, after the scales; as of the last layout.
    Rect screenRect() const { return screenRect_; }
    /// Place in its canvas's drawing order at the last layout (later draws on top).
    int drawOrder() const { return drawOrder_; }

    /// Stretches over the whole parent with the given margins (left, bottom, right, top).
    void Stretch(float left = 0, float bottom = 0, float right = 0, float top = 0);
    /// The rect inside a parent rect (canvas units), from the fields alone.
    Rect RectIn(const Rect& parent) const;

    static void Describe(TypeBuilder<RectTransform>& t);

private:
    friend class CanvasLayout;
    Rect rect_;
    Rect screenRect_;
    int drawOrder_ = -1;
    // The object's picture and text, found at the last layout for the drawer and hit tests.
    CanvasImage* image_ = nullptr;
    CanvasText* text_ = nullptr;
};
