#pragma once
// A dialog offered after a lost round: restart the level or go back to the title.
#include "screens/GenericDialogController.h"

class LostLevelDialogController : public GenericDialogController {
public:
    static void Describe(TypeBuilder<LostLevelDialogController>& t);
    using GenericDialogController::Show;
    void Show(bool shouldShow, bool shouldAdjustPosition) override;
    void HandleButtonClick(GenericButton& button) override;
};
