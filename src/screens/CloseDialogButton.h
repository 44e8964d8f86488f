#pragma once
// Closes a given dialog at once when pressed or activated by key.
#include "platform/ObjectRef.h"
#include "widgets/GenericButton.h"

class CloseDialogButton : public GenericButton {
public:
    static void Describe(TypeBuilder<CloseDialogButton>& t);
    /// Needs no handler or hit plane: it acts by itself.
    void OnStart() override {}
    void OnPointerPress() override;
    void HandleKeyDownFromNonTouch() override;

    ObjectRef dialog;

private:
    void CloseDialog();
};
