#pragma once
// Lays a canvas out: every element's rect from its parent's, parent first, in one pass over the
// tree. The element list of the canvas is refilled in place, so a layout allocates nothing once
// the list has grown to the canvas's size.
#include <vector>

class Canvas;
class CanvasImage;
class CanvasText;
class RectTransform;
class Transform;
struct Rect;

class CanvasLayout {
public:
    /// Enabled canvases of active objects in drawing order (kept by their enable and disable
    /// steps, so the frame never searches the scene for them).
    static std::vector<Canvas*>& Live();
    static void Run(Canvas& canvas);
    /// The canvas that lists the element at its last layout, or nullptr (hidden or not laid out).
    static Canvas* LiveCanvasOf(const RectTransform& element);
    /// Stores one element's result (the layout pass's own use).
    static void Record(RectTransform& rt, const Rect& rect, const Rect& screen, int order,
                       CanvasImage* image, CanvasText* text);
    /// The element's picture and text as of the last layout (nullptr for none).
    static CanvasImage* ImageOf(const RectTransform& rt);
    static CanvasText* TextOf(const RectTransform& rt);
};
