#pragma once
// Sorts the screen into one of six shape categories by its width-to-height ratio, sets the
// canvas scaler's width-or-height match for that category and tells interested objects. Each
// size change (and the first frame) starts five frames of recalculation, so late layout passes
// of the canvas settle.
#include <string>
#include <vector>

#include "platform/Canvas.h"
#include "platform/Component.h"
#include "platform/ObjectRef.h"

template <typename T>
class TypeBuilder;

class CustomAspectRatioSwitcher : public Component {
public:
    int lastScreenWidth = 0;
    int lastScreenHeight = 0;
    float wideAspectRatio = 1.0f;
    float veryWideAspectRatio = 1.5f;
    float tallAspectRatio = 0.66f;
    float veryTallAspectRatio = 0.34f;
    /// -1 switches the category off.
    float veryVeryTallAspectRatio = -1.0f;
    float wideScaling = 0.8f;
    float veryWideScaling = 0.8f;
    float tallScaling = 0.8f;
    float veryTallScaling = 0.8f;
    float veryVeryTallScaling = 0.34f;
    float squareishScaling = 1.0f;
    float currentAspectRatio = 0;
    std::string currentScalingMode;
    ComponentRef<Canvas> myCanvas;
    /// Objects to notify; when empty, every object in the scene gets the message.
    std::vector<ObjectRef> listeners;
    int countdownSinceChange = 5;

    /// The canvas on this object, else the nearest among its parents, else the scene's first.
    void FindCanvas();
    void Recalc();

    void OnCreate() override;
    void OnFrame() override;
    static void Describe(TypeBuilder<CustomAspectRatioSwitcher>& t);

private:
    void Notify();
};
