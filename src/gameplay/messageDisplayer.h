#pragma once
// The in-game banner: each time it is enabled it slides in with the current message, stays a
// second, slides out and hides itself.
#include <string>

#include "platform/Component.h"
#include "platform/Math.h"
#include "platform/TypeRegistry.h"

class TextMesh;

class messageDisplayer : public Component {
public:
    static inline std::string message;

    ObjectRef sliderParent;
    ComponentRef<TextMesh> messageDisplayerTextMesh;
    ComponentRef<TextMesh> messageDisplayerShadowTextMesh;
    Vector3 tweenStartPosition{0};
    Vector3 tweenShowPosition{0};
    Vector3 tweenEndPosition{0};

    void OnEnable() override;
    static void Describe(TypeBuilder<messageDisplayer>& t);

private:
    Routine Banner();
};
