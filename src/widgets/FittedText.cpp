/*
 * Fits the text again whenever its wording or the size of its rect differs from the last fit, then
 * moves it if it still overflows. Refit chooses the font size and sets overflow_, which decides
 * whether dragging, the automatic scrolling and the bar do anything. Both kinds of scrolling go
 * through ScrollBy, which keeps the offset within the text and updates the bar.
 */
#include "widgets/FittedText.h"

#include <algorithm>

#include "platform/Canvas.h"
#include "platform/CanvasText.h"
#include "platform/GameObject.h"
#include "platform/Input.h"
#include "platform/RectTransform.h"
#include "platform/Registration.h"
#include "platform/Time.h"
#include "platform/Transform.h"

namespace {
// The same column of the grid, at the top: a scrolled text reads from its first line.
TextAnchor TopOf(TextAnchor a) {
    // The remainder by three keeps the column and drops the row: value 7 becomes 1.
    const int column = static_cast<int>(a) % 3;
    return static_cast<TextAnchor>(column);
}
}  // namespace

void FittedText::Describe(TypeBuilder<FittedText>& t) {
    t.field("minFontSize", &FittedText::minFontSize).field("scrollBar", &FittedText::scrollBar);
}

void FittedText::OnStart() {
    if (CanvasText* text = GetComponent<CanvasText>()) {
        // Refit overwrites both values on the text, so the scene's are kept here; a short wording
        // after a long one gets its full size back.
        baseFontSize_ = text->fontSize;
        baseAnchor_ = text->anchor;
    }
    if (GameObject* bar = scrollBar.Get()) bar->SetActive(false);
    lastTouch_ = Time::realtimeSinceStartup();
}

void FittedText::OnFrame() {
    CanvasText* text = GetComponent<CanvasText>();
    RectTransform* rect = GetComponent<RectTransform>();
    if (!text || !rect) return;
    Rect r = rect->rect();
    if (r.width <= 0 || r.height <= 0 || text->text != fittedText_) {
        // The canvas lays itself out when drawn; a run that draws nothing has to ask.
        if (Canvas* canvas = gameObject().GetComponentInParent<Canvas>()) canvas->UpdateLayout();
        r = rect->rect();
    }
    // Nothing is recorded as fitted here, so the next frame tries again.
    if (r.width <= 0 || r.height <= 0) return;  // not in a canvas, or hidden
    if (text->text != fittedText_ || r.width != fittedWidth_ || r.height != fittedHeight_)
        Refit(*text, *rect);
    if (scrolls()) AutoScroll(*text);
}

void FittedText::Refit(CanvasText& text, RectTransform& rect) {
    const Rect r = rect.rect();
    fittedText_ = text.text;
    fittedWidth_ = r.width;
    fittedHeight_ = r.height;
    // With a scene size of 12 and a minimum of 16 the floor is 12, so the text is never enlarged.
    const float floor = std::min(minFontSize, baseFontSize_);
    // Measuring also sets the font size on the text, so the last call must be made with the size
    // chosen.
    auto heightAt = [&](float size) {
        text.fontSize = size;
        return text.LaidOutHeight(r.width);
    };
    float size = baseFontSize_;
    if (heightAt(size) > r.height) {
        // The largest size that fits, to a tenth of a unit.
        float low = floor, high = baseFontSize_;
        if (heightAt(low) <= r.height) {
            // Low fits and high does not, throughout the halving. From 16 to 40 the first try is
            // 28, and eight halvings bring the gap below 0.1. If even the floor is too tall, the
            // loop is skipped and the rest becomes overflow.
            while (high - low > 0.1f) {
                const float mid = (low + high) * 0.5f;
                (heightAt(mid) <= r.height ? low : high) = mid;
            }
        }
        size = low;
    }
    const float height = heightAt(size);
    overflow_ = std::max(0.0f, height - r.height);
    text.clipToRect = overflow_ > 0;
    text.anchor = overflow_ > 0 ? TopOf(baseAnchor_) : baseAnchor_;
    text.scrollOffset = 0;
    // A text that scrolls must receive the pointer to be dragged; a target set by the scene stays
    // set.
    text.raycastTarget = text.raycastTarget || overflow_ > 0;
    autoDirection_ = 1;
    autoPausedUntil_ = Time::realtimeSinceStartup() + kAutoScrollPauseSeconds;
    ShowScrollBar(text);
}

void FittedText::ScrollBy(float units) {
    CanvasText* text = GetComponent<CanvasText>();
    if (!text || !scrolls()) return;
    text->scrollOffset = std::clamp(text->scrollOffset + units, 0.0f, overflow_);
    ShowScrollBar(*text);
}

void FittedText::OnPointerPress() {
    lastPointerY_ = Input::mousePosition().y;
    lastTouch_ = Time::realtimeSinceStartup();
}

void FittedText::OnPointerDrag() {
    RectTransform* rect = GetComponent<RectTransform>();
    if (!rect || !scrolls()) return;
    const float y = Input::mousePosition().y;
    const Rect screen = rect->screenRect(), local = rect->rect();
    // Turns pixels into canvas units: a rect 200 units high drawn over 400 pixels gives 0.5, so a
    // drag of 30 pixels scrolls 15 units.
    const float unitsPerPixel = screen.height > 0 ? local.height / screen.height : 1.0f;
    // Pushing the text up shows what comes below.
    ScrollBy((y - lastPointerY_) * unitsPerPixel);
    // Moving the reference along makes the next drag count only its own distance.
    lastPointerY_ = y;
    lastTouch_ = Time::realtimeSinceStartup();
}

void FittedText::AutoScroll(CanvasText& text) {
    const double now = Time::realtimeSinceStartup();
    // Waits for both the pause after a touch and the rest at an end or after a refit.
    if (now - lastTouch_ < kAutoScrollPauseSeconds || now < autoPausedUntil_) return;
    // Unscaled time keeps it moving when game time is slowed or stopped; a frame of 1/60 second
    // moves it 0.4 units.
    const float step = kAutoScrollSpeed * static_cast<float>(Time::unscaledDeltaTime());
    ScrollBy(step * static_cast<float>(autoDirection_));
    // At either end it rests a moment, then goes the other way.
    if ((autoDirection_ > 0 && text.scrollOffset >= overflow_) ||
        (autoDirection_ < 0 && text.scrollOffset <= 0)) {
        autoDirection_ = -autoDirection_;
        autoPausedUntil_ = now + kAutoScrollPauseSeconds;
    }
}

void FittedText::ShowScrollBar(const CanvasText& text) {
    GameObject* bar = scrollBar.Get();
    if (!bar) return;
    bar->SetActive(scrolls());
    if (!scrolls() || bar->transform().childCount() == 0) return;
    auto* handle = bar->transform().GetChild(0)->gameObject().GetComponent<RectTransform>();
    if (!handle) return;
    // The handle covers the share of the text in view, at the place it stands.
    const float total = fittedHeight_ + overflow_;
    // With 200 units in view and 300 of overflow the handle covers 0.4 of the bar; at offset 150
    // it spans 0.3 to 0.7. Anchors count from the bottom, hence the subtraction from 1.
    const float shown = fittedHeight_ / total;
    const float from = text.scrollOffset / total;
    handle->anchorMin = {0, 1 - from - shown};
    handle->anchorMax = {1, 1 - from};
}
