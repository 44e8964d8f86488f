/*
 * Picks the canvas scaler's match value from the safe area's width divided by its height. Step
 * watches for size changes and counts down the passes, and AdjustPositions does one pass and
 * records the size it saw.
 */
#include "consent/DialogAspectFitting.h"

#include "platform/CanvasScaler.h"
#include "platform/Screen.h"

void DialogAspectFitting::Step(CanvasScaler* scaler) {
    const Rect area = Screen::safeArea();
    // A change seen in frame N gives passes in N, N+1 and N+2, as the count goes 3, 2, 1, 0. The
    // first pass stores the new size, so the count is not restarted.
    if (area.width != lastScreenWidth || area.height != lastScreenHeight) adjustCountdown = 3;
    if (adjustCountdown > 0) {
        --adjustCountdown;
        AdjustPositions(scaler);
    }
}

void DialogAspectFitting::AdjustPositions(CanvasScaler* scaler) {
    const Rect area = Screen::safeArea();
    lastScreenWidth = area.width;
    lastScreenHeight = area.height;
    if (!scaler || area.height <= 0) return;
    const float ratio = area.width / area.height;
    currentAspectRatio = ratio;
    float match;
    // With the default limits, 1920x1080 gives 1.78, WideScaling and 0.839, while 390x844 gives
    // 0.46, TallScaling and 0.234.
    if (ratio > wideAspectRatio) {
        const bool veryWide = ratio > veryWideAspectRatio;
        currentAspectRatioStr = veryWide ? "VeryWideScaling" : "WideScaling";
        match = veryWide ? veryWideMatchScale : wideMatchScale;
    } else if (ratio >= tallAspectRatio) {
        currentAspectRatioStr = "SquareishScaling";
        match = squareishMatchScale;
    } else if (ratio < veryTallAspectRatio) {
        const bool veryVery = ratio < veryVeryTallAspectRatio;
        currentAspectRatioStr = veryVery ? "VeryVeryTallScaling" : "VeryTallScaling";
        match = veryVery ? veryVeryTallMatchScale : veryTallMatchScale;
    } else {
        currentAspectRatioStr = "TallScaling";
        match = tallMatchScale;
    }
    scaler->referenceResolution = {static_cast<float>(referenceWidth),
                                   static_cast<float>(referenceHeight)};
    scaler->matchWidthOrHeight = match;
}
