#pragma once
// The screen of "GameWonScene", shown after the last level: back to the title or rate the game.
#include "platform/TypeRegistry.h"
#include "screens/ScreenController.h"

class GameWonScreenController : public ScreenController {
public:
    void OnStart() override;
    /// The back key goes to the title.
    bool HandleBackKey() override;
    void HandleButtonClick(GenericButton& button) override;
    static void Describe(TypeBuilder<GameWonScreenController>& t);
};
