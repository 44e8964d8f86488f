#pragma once
// The click protocol: buttons report to an IButtonHandler, which tells them apart by the name of
// the button's object. Screens, dialogs and touch planes are handlers.
#include "platform/Component.h"

class GenericButton;
template <typename T>
class TypeBuilder;

class IButtonHandler : public Component {
public:
    static void Describe(TypeBuilder<IButtonHandler>& t);

    /// Not sent by the buttons themselves; false means not consumed.
    virtual bool HandleButtonDown(GenericButton& button);
    /// Sent at release, before a rubber button's squash animation.
    virtual void HandleButtonPreClick(GenericButton& button);
    /// The click.
    virtual void HandleButtonClick(GenericButton& button);
    /// Key and controller navigation; false lets the navigator move by the button's own lists.
    virtual bool HandleTabbingLeft(GenericButton& button);
    virtual bool HandleTabbingRight(GenericButton& button);
    virtual bool HandleTabbingUp(GenericButton& button);
    virtual bool HandleTabbingDown(GenericButton& button);
};
