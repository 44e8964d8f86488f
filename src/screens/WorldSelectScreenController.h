#pragma once
// The screen of "WorldSelectScene": level cells on pages that swipe sideways, a bar above them
// with the way back to the title, and a bar below.
#include "platform/ObjectRef.h"
#include "platform/TypeRegistry.h"
#include "screens/ScreenController.h"

class WorldSelectScreenController : public ScreenController {
public:
    ObjectRef cantPlayLevelDialog;
    int activePageNumber = 1;

    void OnStart() override;
    void OnFrame() override;
    void HandleButtonClick(GenericButton& button) override;
    bool HandleTabbingLeft(GenericButton& button) override;
    bool HandleTabbingRight(GenericButton& button) override;
    bool HandleTabbingUp(GenericButton& button) override;
    bool HandleTabbingDown(GenericButton& button) override;

    static void Describe(TypeBuilder<WorldSelectScreenController>& t);

private:
    bool TabFromBackButton(GenericButton& button, const char* firstPage, const char* otherPages);
};
