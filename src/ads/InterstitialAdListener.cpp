/*
 * The closing notice only raises a flag, and OnFrame turns it into the handler's message.
 */
#include "ads/InterstitialAdListener.h"

#include "platform/Log.h"
#include "platform/Registration.h"
#include "platform/World.h"

void InterstitialAdListener::Describe(TypeBuilder<InterstitialAdListener>& t) {
    t.field("handler", &InterstitialAdListener::handler)
        .call("OnInterstitialClosed", &InterstitialAdListener::OnInterstitialClosed);
}

void InterstitialAdListener::OnInterstitialClosed() {
    Log::Info("InterstitialAdListener::OnInterstitialClosed()");
    isSignalReceived = true;
}

void InterstitialAdListener::OnFrame() {
    if (!isSignalReceived) return;
    // Lowered before sending, so a notice raised while the handler runs is kept for the next
    // frame. With no handler the notice is dropped.
    isSignalReceived = false;
    if (GameObject* h = handler.Get())
        World::SendMessage(*h, "OnInterstitialClosedSignalFromListener");
}
