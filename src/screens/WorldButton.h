#pragma once
// A cell of the level grid, named "level-" followed by its level number: it shows the number,
// the best score, the games played with their win ratio, up to three stars and a lock. An open
// cell starts its level through the loading screen; a locked one shakes and knocks, by tap or by
// key; a level whose scene is not there yet stays locked. For the key focus a cell is in view
// while its page is the one the grid shows (also while the page slides in).
#include <vector>

#include "platform/ObjectRef.h"
#include "platform/TextureAsset.h"
#include "platform/TypeRegistry.h"
#include "widgets/RubberButton.h"

class ParticleEffect;

class WorldButton : public RubberButton {
public:
    int worldNo = 0;
    float highlighterAlpha = 0;
    bool isLocked = false;
    int clickCount = 0;
    ComponentRef<ParticleEffect> unlockingSequenceParticleSystem;
    /// Pictures for one, two and three stars.
    std::vector<TextureAsset> starGroup;

    /// Presses on a locked cell that open the whole grid on the next one.
    static constexpr int kHiddenUnlockPresses = 20;
    static constexpr float kShakeSeconds = 0.35f;
    static constexpr float kShakeWidth = 0.12f;

    void OnCreate() override;
    void Highlight() override;
    void Unhighlight() override;
    void DoneZoomOut() override;
    void HighlightTweenOnUpdateCallBack(float newValue);
    void PlayUnlockSequence();
    /// One step of the locked cell's shake (0 to 1), and its end.
    void LockedShakeStep(float progress);
    void LockedShakeDone();

    /// The scene of the cell's level ("level-" and the level table's entry).
    std::string SceneName() const;

    static void Describe(TypeBuilder<WorldButton>& t);

protected:
    bool InView() const override;

private:
    // The share of the cell's width its texts may take, inside the picture's frame.
    static constexpr float kFaceShare = 0.9f;
    void FadeHighlighterTo(float percent);
    void ShakeLocked();
    Color highlighterColor_{1, 1, 1, 1};
    float shakeRestX_ = 0;
    bool shaking_ = false;
    ObjectRef highlighter_;
};
