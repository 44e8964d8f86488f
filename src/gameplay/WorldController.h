#pragma once
// The level's background sound on this object follows the sound setting: it plays when sound is
// on and is stopped when it is off.
#include "platform/Component.h"

template <typename T>
class TypeBuilder;

class WorldController : public Component {
public:
    static void Describe(TypeBuilder<WorldController>& t);
    void OnStart() override;

    void ProcessBackgroundAudioClip();
    /// The opposite choice, for a caller that runs before the setting flips.
    void ProcessBackgroundAudioClipBeforeToggle();

private:
    void PlayOrStop(bool play);
};
