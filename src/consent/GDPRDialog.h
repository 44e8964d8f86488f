#pragma once
// One page of the consent dialog. Show and Hide drive the page's animator ("On"/"Off") when it
// has one, and switch the page's object on and off, so a page without clips still appears and
// goes.
#include "platform/Component.h"
#include "platform/ObjectRef.h"
#include "platform/TypeRegistry.h"

class Animator;

class GDPRDialog : public Component {
public:
    ComponentRef<Animator> animator;

    void OnCreate() override;
    void Show();
    void Hide();
    void ResetAnimationParameters();

    static void Describe(TypeBuilder<GDPRDialog>& t);
};
