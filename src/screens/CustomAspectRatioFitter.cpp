/*
 * Each frame compares the screen size with the last one seen and, while a short countdown runs,
 * writes the capped ratio into the fitter and forces a canvas update. Once the countdown is spent,
 * frames of unchanged size return early.
 */
#include "screens/CustomAspectRatioFitter.h"

#include <algorithm>

#include "platform/Log.h"
#include "platform/Registration.h"
#include "platform/Screen.h"
#include "screens/CanvasSearch.h"

void CustomAspectRatioFitter::Describe(TypeBuilder<CustomAspectRatioFitter>& t) {
    t.field("aspectRatioFitter", &CustomAspectRatioFitter::aspectRatioFitter)
        .field("myCanvas", &CustomAspectRatioFitter::myCanvas)
        .field("maxAspectRatio", &CustomAspectRatioFitter::maxAspectRatio);
}

void CustomAspectRatioFitter::FindCanvas() {
    if (!myCanvas) myCanvas = FindLayoutCanvas(*this);
}

void CustomAspectRatioFitter::OnCreate() {
    lastScreenWidth = lastScreenHeight = 0;
}

void CustomAspectRatioFitter::OnStart() {
    FindCanvas();
}

void CustomAspectRatioFitter::OnFrame() {
    const auto w = static_cast<float>(Screen::width()), h = static_cast<float>(Screen::height());
    if (w == lastScreenWidth && h == lastScreenHeight) {
        if (countdownSinceChange <= 0) return;
    } else {
        countdownSinceChange = 5;
    }
    // A change sets 5 and this makes it 4, the one value at which a missing fitter is logged, so
    // the error appears once per change.
    --countdownSinceChange;
    lastScreenWidth = w;
    lastScreenHeight = h;
    Rect safe = Screen::safeArea();
    currentAspectRatio = safe.height > 0 ? safe.width / safe.height : w / h;
    // With a cap of 1.0, a 1920x1080 safe area (1.78) is set to 1.0, while 1080x1920 keeps its
    // 0.56.
    if (AspectRatioFitter* fitter = aspectRatioFitter.Get())
        fitter->aspectRatio = std::min(maxAspectRatio, currentAspectRatio);
    else if (countdownSinceChange == 4)
        Log::Error("{}: CustomAspectRatioFitter has no aspect-ratio fitter to set", name());
    Canvas::ForceUpdateCanvases();
}
