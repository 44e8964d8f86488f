#pragma once
// A cell of the level grid, named "level-" followed by its level number: it shows the number,
// the best score, the games played with their win ratio, up to three stars and a lock. An open
// cell starts its level through the loading screen; a level whose scene is not there yet stays
// locked.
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

    void OnCreate() override;
    void Highlight() override;
    void Unhighlight() override;
    void DoneZoomOut() override;
    void HighlightTweenOnUpdateCallBack(float newValue);
    void PlayUnlockSequence();

    /// The scene of the cell's level ("level-" and the level table's entry).
    std::string SceneName() const;

    static void Describe(TypeBuilder<WorldButton>& t);

private:
    void FadeHighlighterTo(float percent);
    ObjectRef highlighter_;
};
