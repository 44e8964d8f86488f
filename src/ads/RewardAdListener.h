#pragma once
// The base of reward listeners: the ad controller tells every one of them how a rewarded ad
// went. Each step does nothing here; a game that grants rewards derives its own listener.
#include "platform/Component.h"

class RewardAdListener : public Component {
public:
    virtual void OnRewardVideoCompleted() {}
    virtual void OnRewardVideoClosed() {}
    virtual void OnRewardVideoIncomplete() {}
    virtual void OnRewardVideoFailedToShow() {}
    virtual void OnRewardAdNotAvailable() {}
    virtual void OnRewardAdLoaded() {}
};
