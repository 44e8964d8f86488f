#pragma once
// An object that lives for the whole run: the first copy survives scene loads, later copies
// that a scene brings remove themselves.
#include "platform/Component.h"

class DontDestroy : public Component {
public:
    static inline bool isExits = false;

    void OnStart() override;
    static void ResetStatics() { isExits = false; }
};
