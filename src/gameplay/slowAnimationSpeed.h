#pragma once
// Sets the playback speed of one animation of its object before the first frame.
#include <string>

#include "platform/Component.h"
#include "platform/TypeRegistry.h"

class slowAnimationSpeed : public Component {
public:
    std::string animName;
    float speed = 1.0f;

    void OnStart() override;
    static void Describe(TypeBuilder<slowAnimationSpeed>& t);
};
