#include "consent/ConsentTypes.h"

#include "consent/GDPRDialog.h"
#include "consent/GDPRDialogController.h"
#include "consent/NoInternetErrorCanvasController.h"
#include "consent/PolicyLink.h"
#include "platform/Registration.h"
#include "platform/StaticReset.h"
#include "widgets/IButtonHandler.h"

void RegisterConsentTypes() {
    if (TypeRegistry::Of<PolicyLink>()) return;
    TypeRegistry::Register<PolicyLink, IButtonHandler>("PolicyLink");
    TypeRegistry::Register<GDPRDialog, Component>("GDPRDialog");
    TypeRegistry::Register<GDPRDialogController, Component>("GDPRDialogController");
    TypeRegistry::Register<NoInternetErrorCanvasController, Component>(
        "NoInternetErrorCanvasController");
    StaticReset::Register(&NoInternetErrorCanvasController::ResetStatics);
    StaticReset::Register(&GDPRDialogController::ResetStatics);
    StaticReset::Register(&PolicyLink::ResetStatics);
}
