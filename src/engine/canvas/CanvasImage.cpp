/*
 * Binds an image's fields and its one call to the names the type registry knows them by, and keeps
 * fill changes made through that call within bounds.
 */
#include "platform/CanvasImage.h"

#include <algorithm>

#include "platform/Registration.h"

void CanvasImage::Describe(TypeBuilder<CanvasImage>& t) {
    t.field("color", &CanvasImage::tint)
        .field("sprite", &CanvasImage::sprite)
        .field("type", &CanvasImage::type)
        .field("sliceBorder", &CanvasImage::sliceBorder)
        .field("sliceUv", &CanvasImage::sliceUv)
        .field("cornerRadius", &CanvasImage::cornerRadius)
        .field("fillMethod", &CanvasImage::fillMethod)
        .field("fillOrigin", &CanvasImage::fillOrigin)
        .field("fillAmount", &CanvasImage::fillAmount)
        .field("raycastTarget", &CanvasImage::raycastTarget)
        .field("shadowColor", &CanvasImage::shadowColor)
        .field("shadowOffset", &CanvasImage::shadowOffset)
        .field("shadowSoftness", &CanvasImage::shadowSoftness)
        .call("SetFillAmount", &CanvasImage::SetFillAmount);
}

void CanvasImage::SetFillAmount(float amount) {
    // An amount of 1.4 is stored as 1. A direct write to the field skips this clamp, so
    // CanvasSlider writes a fraction it has already clamped.
    fillAmount = std::clamp(amount, 0.0f, 1.0f);
}
