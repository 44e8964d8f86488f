#pragma once
// A cell of the numbered level grid, named by its level number.
#include "platform/AudioClip.h"
#include "platform/ObjectRef.h"
#include "platform/TypeRegistry.h"
#include "widgets/RubberButton.h"

class ParticleEffect;

class LevelButton : public RubberButton {
public:
    int levelNo = 0;
    bool isLocked = false;
    int clickCount = 0;
    ComponentRef<ParticleEffect> unlockingSequenceParticleSystem;
    AudioClipRef unlockSound;

    /// Presses on a locked cell after which it opens with every level before it.
    static constexpr int kHiddenUnlockPresses = 5;

    void OnCreate() override;
    void DoneZoomOut() override;
    void PlayUnlockSequence();
    static void Describe(TypeBuilder<LevelButton>& t);
};
