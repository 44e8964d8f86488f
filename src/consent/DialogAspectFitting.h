#pragma once
// Fits a dialog canvas to the screen's shape: each change of the safe area (and the first frame)
// is followed by three layout passes on consecutive frames, each choosing the canvas scaler's
// match value by the shape's class. Shared by the consent dialog and the no-connection notice.
#include <string>

class CanvasScaler;

struct DialogAspectFitting {
    int referenceWidth = 600;
    int referenceHeight = 800;
    float wideAspectRatio = 1.153846f;
    float veryWideAspectRatio = 2.823529f;
    float tallAspectRatio = 0.7532895f;
    float veryTallAspectRatio = 0.3436911f;
    float veryVeryTallAspectRatio = 0.3436911f;
    float wideMatchScale = 0.839f;
    float veryWideMatchScale = 0.972f;
    float squareishMatchScale = 0.763f;
    float tallMatchScale = 0.234f;
    float veryTallMatchScale = 0.114f;
    float veryVeryTallMatchScale = 0.114f;
    float lastScreenWidth = 0;
    float lastScreenHeight = 0;
    float currentAspectRatio = 0;
    std::string currentAspectRatioStr;
    int adjustCountdown = 3;

    /// Once a frame.
    void Step(CanvasScaler* scaler);
    /// One layout pass for the current safe area.
    void AdjustPositions(CanvasScaler* scaler);
};
