#pragma once
// Caps a canvas aspect-ratio fitter at maxAspectRatio, so content never grows wider than that
// on wide screens; on narrower ones the fitter takes the safe area's own ratio. Like the
// switcher, it repeats its work for five frames after each size change.
#include "platform/AspectRatioFitter.h"
#include "platform/Canvas.h"
#include "platform/Component.h"
#include "platform/ObjectRef.h"

template <typename T>
class TypeBuilder;

class CustomAspectRatioFitter : public Component {
public:
    ComponentRef<AspectRatioFitter> aspectRatioFitter;
    float lastScreenWidth = 0;
    float lastScreenHeight = 0;
    ComponentRef<Canvas> myCanvas;
    float currentAspectRatio = 0;
    float maxAspectRatio = 1.0f;
    int countdownSinceChange = 5;

    /// Found as for the switcher.
    void FindCanvas();

    void OnCreate() override;
    void OnStart() override;
    void OnFrame() override;
    static void Describe(TypeBuilder<CustomAspectRatioFitter>& t);
};
