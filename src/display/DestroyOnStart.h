#pragma once
// Marks objects that exist only while a scene is being edited: they remove themselves at once.
#include "platform/Component.h"

class DestroyOnStart : public Component {
public:
    void OnCreate() override;
};
