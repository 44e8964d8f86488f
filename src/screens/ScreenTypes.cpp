#include "screens/ScreenTypes.h"

#include "platform/Registration.h"
#include "screens/CustomAspectRatioFitter.h"
#include "screens/CustomAspectRatioSwitcher.h"
#include "screens/CustomAspectRatioSwitcherListener.h"

void RegisterScreenTypes() {
    if (TypeRegistry::Of<CustomAspectRatioSwitcher>()) return;
    TypeRegistry::Register<CustomAspectRatioSwitcher, Component>("CustomAspectRatioSwitcher");
    TypeRegistry::Register<CustomAspectRatioFitter, Component>("CustomAspectRatioFitter");
    TypeRegistry::Register<CustomAspectRatioSwitcherListener, Component>(
        "CustomAspectRatioSwitcherListener");
}
