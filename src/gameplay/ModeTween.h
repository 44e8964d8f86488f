#pragma once
// Makes the two mode buttons of the menu breathe in turn.
#include "platform/Component.h"
#include "platform/ObjectRef.h"
#include "platform/TypeRegistry.h"

class ModeTween : public Component {
public:
    ObjectRef casualObj;
    ObjectRef levelObj;

    void OnStart() override;
    void levelTween();
    static void Describe(TypeBuilder<ModeTween>& t);

private:
    static void Breathe(GameObject& o);
};
