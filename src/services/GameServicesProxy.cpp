/*
 * Relays a service's results to whoever listens on the proxy's events. A subclass that overrides
 * one of these operations must call the base version, or the listeners hear nothing.
 */
#include "services/GameServicesProxy.h"

#include "platform/Log.h"
#include "platform/TypeRegistry.h"

void GameServicesProxy::Describe(TypeBuilder<GameServicesProxy>& t) {
    // Pointers to virtual members, so a call by name runs the subclass's override.
    t.call("SignIn", &GameServicesProxy::SignIn)
        .call("SignOut", &GameServicesProxy::SignOut)
        .call("ShowLeaderboard", &GameServicesProxy::ShowLeaderboard)
        .call("ShowAchievement", &GameServicesProxy::ShowAchievement);
}

void GameServicesProxy::OnSignInSucceeded() {
    Log::Info("GameServiceProxy::OnSignInSucceeded");
    OnSignInSucceededEvent.Invoke();
}

void GameServicesProxy::OnSignInFailed() {
    Log::Info("GameServiceProxy::OnSignInFailed");
    OnSignInFailedEvent.Invoke();
}

void GameServicesProxy::OnSignedOut() {
    Log::Info("GameServiceProxy::OnSignedOut");
    OnSignedOutEvent.Invoke();
}

void GameServicesProxy::OnScoreSubmitted() {
    OnScoreSubmittedEvent.Invoke();
}
