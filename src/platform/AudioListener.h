#pragma once
// The ears of the scene: spatial sounds are heard from this object's position and facing.
#include "platform/Component.h"

template <typename T>
class TypeBuilder;

class AudioListener : public Component {
public:
    static void Describe(TypeBuilder<AudioListener>&) {}
    /// The listener in use: the first enabled one (nullptr when there is none).
    static AudioListener* Current();

    void OnEnable() override;
    void OnDisable() override;
    ~AudioListener() override;
};
