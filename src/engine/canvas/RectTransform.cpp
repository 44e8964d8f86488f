/*
 * Turns anchors, pivot, offset and size into a rectangle inside a parent rectangle. RectIn does
 * the arithmetic without changing the fields, and Stretch sets the fields so that RectIn fills the
 * parent less four margins.
 */
#include "platform/RectTransform.h"

#include "platform/Registration.h"

void RectTransform::Describe(TypeBuilder<RectTransform>& t) {
    t.field("anchorMin", &RectTransform::anchorMin)
        .field("anchorMax", &RectTransform::anchorMax)
        .field("pivot", &RectTransform::pivot)
        .field("anchoredPosition", &RectTransform::anchoredPosition)
        .field("sizeDelta", &RectTransform::sizeDelta);
}

Rect RectTransform::RectIn(const Rect& parent) const {
    float x0 = parent.x + anchorMin.x * parent.width, x1 = parent.x + anchorMax.x * parent.width;
    float y0 = parent.y + anchorMin.y * parent.height, y1 = parent.y + anchorMax.y * parent.height;
    // Size is the anchor span plus sizeDelta: a span of 200 with -30 gives 170.
    Vector2 size(x1 - x0 + sizeDelta.x, y1 - y0 + sizeDelta.y);
    Vector2 at(x0 + (x1 - x0) * pivot.x + anchoredPosition.x,
               y0 + (y1 - y0) * pivot.y + anchoredPosition.y);
    return Rect{at.x - pivot.x * size.x, at.y - pivot.y * size.y, size.x, size.y};
}

void RectTransform::Stretch(float left, float bottom, float right, float top) {
    anchorMin = Vector2(0, 0);
    anchorMax = Vector2(1, 1);
    sizeDelta = Vector2(-(left + right), -(bottom + top));
    // The current pivot is baked in here, so set it first. Left 10, right 20 and pivot 0.5 give
    // -5, which RectIn turns back into a left edge of 10.
    anchoredPosition = Vector2(left - pivot.x * (left + right), bottom - pivot.y * (bottom + top));
}
