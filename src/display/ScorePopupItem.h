#pragma once
// A score number that pops up, rises and vanishes. Pop-ups started together appear one after
// another: each waits a shared delay that grows by 0.05 s per pop-up.
#include "platform/Component.h"
#include "platform/ObjectRef.h"

template <typename T>
class TypeBuilder;
class TextMesh;

class ScorePopupItem : public Component {
public:
    static void Describe(TypeBuilder<ScorePopupItem>& t);
    void OnStart() override;

    /// Shows the score and zooms it in after the shared delay.
    void BringItForward(int score);
    void ZoomIn();
    void ZoomOut();
    static void ResetDelay() { delay = 0.0f; }

    ComponentRef<TextMesh> myTextMesh;
    ComponentRef<TextMesh> myShadowTextMeshLeft;
    ComponentRef<TextMesh> myShadowTextMeshRight;

    static constexpr float kDelayStep = 0.05f;
    /// Seconds the next pop-up waits before zooming in.
    static float delay;
    static void ResetStatics() { delay = 0.0f; }
};
