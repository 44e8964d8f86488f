#pragma once
// A canvas text that fits its rect whatever it is given (a remote wording of any length): the
// font shrinks from the scene's size down to minFontSize, and a text still too tall at that size
// scrolls inside its rect, lines that leave it not drawn. The player scrolls it by dragging it;
// a player with keys or a remote alone sees it scroll by itself, slowly, to its end and back.
#include <string>
#include "platform/Component.h"
#include "platform/ObjectRef.h"

#include "platform/TextAnchor.h"

template <typename T>
class TypeBuilder;
class CanvasText;
class RectTransform;

class FittedText : public Component {
public:
    /// The smallest font size (canvas units) before the text scrolls instead.
    float minFontSize = 16;
    /// Optional: a thin bar along the text's side, shown while the text scrolls, whose handle
    /// (its first child) shows where the text stands.
    ObjectRef scrollBar;

    void OnStart() override;
    void OnFrame() override;
    void OnPointerPress() override;
    void OnPointerDrag() override;

    /// Whether the text is too tall even at minFontSize and scrolls.
    bool scrolls() const { return overflow_ > 0; }
    /// How far it can scroll, in canvas units.
    float overflow() const { return overflow_; }
    /// Scrolls by units (positive: towards the end), within the text.
    void ScrollBy(float units);

    /// Seconds without a drag before the text starts moving by itself, and its speed then.
    static constexpr float kAutoScrollPauseSeconds = 3.0f;
    static constexpr float kAutoScrollSpeed = 24.0f;  // canvas units per second

    static void Describe(TypeBuilder<FittedText>& t);

private:
    void Refit(CanvasText& text, RectTransform& rect);
    void AutoScroll(CanvasText& text);
    void ShowScrollBar(const CanvasText& text);

    float baseFontSize_ = 0;
    TextAnchor baseAnchor_ = TextAnchor::MiddleCenter;
    std::string fittedText_;
    float fittedWidth_ = -1, fittedHeight_ = -1;
    float overflow_ = 0;
    float lastPointerY_ = 0;
    double lastTouch_ = 0;
    int autoDirection_ = 1;
    double autoPausedUntil_ = 0;
};
