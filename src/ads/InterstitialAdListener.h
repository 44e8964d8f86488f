#pragma once
// Passes the ad controller's notice that an interstitial has closed (or failed to show) to a
// handler object, as the message "OnInterstitialClosedSignalFromListener" on the listener's
// next frame, never inside the notice. Several notices before that frame make one message.
#include "platform/Component.h"
#include "platform/ObjectRef.h"

template <typename T>
class TypeBuilder;

class InterstitialAdListener : public Component {
public:
    static void Describe(TypeBuilder<InterstitialAdListener>& t);
    void OnFrame() override;

    virtual void OnInterstitialClosed();

    ObjectRef handler;
    bool isSignalReceived = false;
};
