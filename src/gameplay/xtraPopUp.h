#pragma once
// The pop-up of a won extra ball: grows, fades out and removes itself.
#include "platform/Component.h"
#include "platform/TypeRegistry.h"

class xtraPopUp : public Component {
public:
    void OnStart() override;
    void OnGrown();
    void OnFaded();
    static void Describe(TypeBuilder<xtraPopUp>& t);
};
