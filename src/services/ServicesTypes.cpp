/*
 * Makes the service components known to the type registry and hands their static resets to
 * StaticReset.
 */
#include "services/ServicesTypes.h"

#include "platform/Registration.h"
#include "platform/StaticReset.h"
#include "services/GameServicesManager.h"
#include "services/GameServicesPanel.h"
#include "services/GameServicesProxy.h"
#include "services/PlatformGameServicesProxy.h"
#include "services/PlatformSpecific.h"
#include "widgets/IButtonHandler.h"

void RegisterServicesTypes() {
    // The manager's entry stands for the whole batch, so a repeated call adds no second set of
    // resets.
    if (TypeRegistry::Of<GameServicesManager>()) return;
    TypeRegistry::Register<GameServicesProxy, Component>("GameServicesProxy");
    // Follows GameServicesProxy, which it names as its base.
    TypeRegistry::Register<PlatformGameServicesProxy, GameServicesProxy>(
        "PlatformGameServicesProxy");
    TypeRegistry::Register<GameServicesManager, IButtonHandler>("GameServicesManager");
    TypeRegistry::Register<GameServicesPanel, Component>("GameServicesPanel");
    TypeRegistry::Register<PlatformSpecific, Component>("PlatformSpecific");
    // These classes keep static pointers to live objects, which must not outlast them.
    StaticReset::Register(&GameServicesManager::ResetStatics);
    StaticReset::Register(&GameServicesPanel::ResetStatics);
    StaticReset::Register(&PlatformGameServicesProxy::ResetStatics);
}
