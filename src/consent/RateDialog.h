#pragma once
// The rate dialog's page. Show and Hide drive its animator through "On" and "Off"; a page with
// no animator simply appears and goes.
#include "platform/Component.h"
#include "platform/ObjectRef.h"
#include "platform/TypeRegistry.h"

class Animator;

class RateDialog : public Component {
public:
    ComponentRef<Animator> animator;

    void OnCreate() override;
    void Show();
    void Hide();
    void ResetAnimationParameters();

    static void Describe(TypeBuilder<RateDialog>& t);
};
