#pragma once
// A listener component that takes the switcher's notice and does nothing with it (a scene may
// list it where a listener is required but nothing needs to follow the layout).
#include "platform/Component.h"
#include "screens/ICustomAspectRatioSwitcherListener.h"

class CustomAspectRatioSwitcherListener : public Component,
                                          public ICustomAspectRatioSwitcherListener {
public:
    void OnCustomAspectRatioSwitcherResizeEvent(CustomAspectRatioSwitcher*) override {}
};
