#include "display/FitTextToWidth.h"

#include <algorithm>

#include "platform/GameObject.h"
#include "platform/Registration.h"
#include "platform/TextMesh.h"

void FitTextToWidth::OnStart() {
    if (const auto* text = GetComponent<TextMesh>()) sceneSize_ = text->characterSize;
    started_ = true;
    Fit();
}

// Late, so a text set during the frame is fitted before it is drawn.
void FitTextToWidth::OnLateFrame() {
    Fit();
}

void FitTextToWidth::Fit() {
    auto* text = GetComponent<TextMesh>();
    if (!text || !started_ || !(sceneSize_ > 0) || !(maxWidth > 0)) return;
    // Measuring lays the text out again: only a new text or width is measured.
    if (text->text == fittedText_ && maxWidth == fittedWidth_) return;
    fittedText_ = text->text;
    fittedWidth_ = maxWidth;
    // The width grows with the character size, so one measure at the scene's size settles it.
    if (text->characterSize != sceneSize_) text->characterSize = sceneSize_;
    const float width = text->blockSize().x;
    const float fitted = width > maxWidth ? sceneSize_ * maxWidth / width : sceneSize_;
    text->characterSize = std::max(fitted, std::min(minCharacterSize, sceneSize_));
}

void FitTextToWidth::Shrink(TextMesh& text, float maxWidth) {
    const float width = text.blockSize().x;
    if (maxWidth > 0 && width > maxWidth) text.characterSize *= maxWidth / width;
}

void FitTextToWidth::Describe(TypeBuilder<FitTextToWidth>& t) {
    t.field("maxWidth", &FitTextToWidth::maxWidth)
        .field("minCharacterSize", &FitTextToWidth::minCharacterSize)
        .call("Fit", &FitTextToWidth::Fit);
}
