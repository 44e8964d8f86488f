#pragma once
// The score card along the top of the play area: level number, balls left and cans left, laid
// out for the safe area, sliding in and out, owning the in-game restart button's visibility.
#include "platform/Component.h"
#include "platform/Math.h"
#include "platform/TypeRegistry.h"

class TextMesh;
class Collider;

class ScoreDisplayer : public Component {
public:
    static inline int ballsLeftCount = 0;
    static inline int pointsGainedCount = 0;
    static inline int targetLeftCount = 0;
    static inline bool DEBUG_ENABLED = false;

    ComponentRef<TextMesh> ballCountText;
    ComponentRef<TextMesh> pointsCountText;
    ComponentRef<TextMesh> targetCountText;
    ComponentRef<TextMesh> levelNumberText;
    Vector3 showAtPosition{0};
    Vector3 hideAtPosition{0};
    ObjectRef inGameRestartButton;
    ComponentRef<Collider> inGameRestartButtonCollider;
    float lastScreenWidth = 0, lastScreenHeight = 0;
    int previousTargetLeftCount = -99;

    void OnCreate() override;
    void OnStart() override;
    void OnEnable() override;
    void OnLateFrame() override;
    void OnBackground(bool paused) override;

    void OnFitCameraToTargetResizeEvent();
    void AdjustPosition();
    void showIngameScore();
    void onShown();
    void hideScoreCard();
    void ShowChangedBallCount();
    void ShowChangedPoints();
    void ShowChangedTargetCount();
    void SetLevelNumber(int levelNumber);

    static void ResetStatics();
    static void Describe(TypeBuilder<ScoreDisplayer>& t);

private:
    // Room between the card's pieces when they are packed side by side, and the panel's overhang
    // beyond the outermost pieces (local units).
    static constexpr float kCardGap = 0.3f;
    static constexpr float kPanelMargin = 0.1f;
    // How far the bar keeps from the sides of the screen, as a share of its shorter side.
    static constexpr float kEdgeInset = 0.015f;
    Vector3 baseScale_{1, 1, 1};
    void Show(TextMesh* slot, int value);
    bool started_ = false;
};
