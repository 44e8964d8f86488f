#pragma once
// A help screen of swiped pages between a title bar and a bottom bar, with a thanks dialog and a
// more-games button that scenes may show.
#include <string>

#include "platform/ObjectRef.h"
#include "platform/TypeRegistry.h"
#include "screens/ScreenController.h"

class HelpScreenController : public ScreenController {
public:
    ObjectRef thanksDialog;
    /// The maker's page of more games (configuration, set in the scene).
    std::string moreGamesLink;

    void OnStart() override;
    /// The back key goes to the title.
    bool HandleBackKey() override;
    void HandleButtonClick(GenericButton& button) override;
    static void Describe(TypeBuilder<HelpScreenController>& t);
};
