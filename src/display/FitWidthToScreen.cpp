/*
 * Sets a uniform x and y scale from the width alone, using the measuring and stepping helpers of
 * FitToScreen.
 */
#include "display/FitWidthToScreen.h"

#include <algorithm>

#include "platform/Screen.h"
#include "platform/Transform.h"

void FitWidthToScreen::OnFrame() {
    if (static_cast<float>(Screen::width()) != lastScreenWidth) AdjustPositions();
}

void FitWidthToScreen::AdjustPositions() {
    lastScreenWidth = static_cast<float>(Screen::width());
    FindCamera();
    Vector2 target = VisibleSize();
    if (!ViewHasSize(target.x > 0)) return;
    // Measuring at scale 1 keeps the previous fit out of the new one.
    transform().SetLocalScale(Vector3(1));
    Vector2 size = MeasuredSize();
    // Starts slightly too large and steps down: target 10 and size 20 give 0.51, lowered to about
    // 0.5.
    float k = std::min(target.x / size.x + 0.01f, maxScaling);
    k = StepDown(k, [&](float v) { return v * size.x < target.x; });
    transform().SetLocalScale(Vector3(k, k, 1));
}
