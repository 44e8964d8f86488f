/*
 * Makes the consent components known to the type registry by name and hands their static resets to
 * StaticReset, all in one call that can be repeated without effect.
 */
#include "consent/ConsentTypes.h"

#include "consent/AppTrackingTransparencyScreen.h"
#include "consent/AppTrackingTransparencyScreenManager.h"
#include "consent/ConnectionWatcher.h"
#include "consent/GDPRDialog.h"
#include "consent/GDPRDialogController.h"
#include "consent/NoInternetErrorCanvasController.h"
#include "consent/PolicyLink.h"
#include "consent/RateDialog.h"
#include "consent/RateDialogChecker.h"
#include "consent/RateDialogController.h"
#include "platform/Registration.h"
#include "platform/StaticReset.h"
#include "widgets/IButtonHandler.h"

void RegisterConsentTypes() {
    // PolicyLink, registered first, stands for the whole list: if it is known, everything below
    // has been run, and the resets are not added a second time.
    if (TypeRegistry::Of<PolicyLink>()) return;
    // The one kind here whose base is IButtonHandler; the others name Component directly.
    TypeRegistry::Register<PolicyLink, IButtonHandler>("PolicyLink");
    TypeRegistry::Register<GDPRDialog, Component>("GDPRDialog");
    TypeRegistry::Register<GDPRDialogController, Component>("GDPRDialogController");
    TypeRegistry::Register<NoInternetErrorCanvasController, Component>(
        "NoInternetErrorCanvasController");
    TypeRegistry::Register<RateDialogChecker, Component>("RateDialogChecker");
    TypeRegistry::Register<RateDialogController, Component>("RateDialogController");
    TypeRegistry::Register<RateDialog, Component>("RateDialog");
    TypeRegistry::Register<AppTrackingTransparencyScreen, Component>(
        "AppTrackingTransparencyScreen");
    TypeRegistry::Register<AppTrackingTransparencyScreenManager, Component>(
        "AppTrackingTransparencyScreenManager");
    TypeRegistry::Register<ConnectionWatcher, Component>("ConnectionWatcher");
    // Statics outlive the objects that set them, so a kind that gains a ResetStatics needs its own
    // line here.
    StaticReset::Register(&AppTrackingTransparencyScreen::ResetStatics);
    StaticReset::Register(&GDPRDialogController::ResetStatics);
    StaticReset::Register(&NoInternetErrorCanvasController::ResetStatics);
    StaticReset::Register(&PolicyLink::ResetStatics);
    StaticReset::Register(&RateDialogChecker::ResetStatics);
}
