#pragma once
// Shows the no-connection notice when the device goes offline while its scene is up. Only a
// change counts: a notice the player closed stays closed until the connection has come back
// and been lost again. The notice goes by itself once the device is back online.
#include "platform/Component.h"
#include "platform/TypeRegistry.h"

class ConnectionWatcher : public Component {
public:
    void OnStart() override;
    void OnFrame() override;

    static void Describe(TypeBuilder<ConnectionWatcher>& t);

private:
    bool wasOnline_ = true;
};
