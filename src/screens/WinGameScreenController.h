#pragma once
// A win screen: one button back to the title.
#include "platform/TypeRegistry.h"
#include "screens/ScreenController.h"

class WinGameScreenController : public ScreenController {
public:
    void OnStart() override;
    /// The back key goes to the title.
    bool HandleBackKey() override;
    void HandleButtonClick(GenericButton& button) override;
    static void Describe(TypeBuilder<WinGameScreenController>& t);
};
