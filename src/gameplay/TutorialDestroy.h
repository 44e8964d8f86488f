#pragma once
// The tutorial hint: a real swipe (more than a fifth of the screen height) removes it.
#include "platform/Component.h"
#include "platform/Math.h"
#include "platform/TypeRegistry.h"

class TutorialDestroy : public Component {
public:
    Vector2 startPos{0, 0};

    void OnFrame() override;
    void destroyTutorial();
    static void Describe(TypeBuilder<TutorialDestroy>& t);
};
