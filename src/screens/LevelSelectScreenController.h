#pragma once
// A numbered level grid on swiped pages of 20; it opens on the page of the last level played.
#include "platform/ObjectRef.h"
#include "platform/TypeRegistry.h"
#include "screens/ScreenController.h"

class LevelSelectScreenController : public ScreenController {
public:
    ObjectRef cantPlayLevelDialog;
    static constexpr int kLevelsPerPage = 20;

    void OnStart() override;
    /// The back key goes to the title.
    bool HandleBackKey() override;
    void HandleButtonClick(GenericButton& button) override;
    static void Describe(TypeBuilder<LevelSelectScreenController>& t);
};
