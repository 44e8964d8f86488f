#pragma once
// Hides its object on the wrong kind of device: objects meant for Kindle only on other devices,
// and objects not meant for Kindle on a Kindle. The ios switch is kept for the scenes but not
// consulted.
#include "platform/Component.h"

template <typename T>
class TypeBuilder;

class PlatformSpecific : public Component {
public:
    static void Describe(TypeBuilder<PlatformSpecific>& t);
    void OnStart() override;

    bool android = false;
    bool ios = false;
    bool kindle = false;
};
