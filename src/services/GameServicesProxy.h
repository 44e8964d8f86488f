#pragma once
// The adapter between the games-service front and a platform's games service. Every operation
// of the base does nothing (sign-in reads as signed out), so a scene without a real adapter
// still runs; a platform supplies a subclass that talks to its service and reports the results
// through the four On... operations.
#include <string>

#include "platform/Component.h"
#include "services/GameServiceEvent.h"

template <typename T>
class TypeBuilder;

class GameServicesProxy : public Component {
public:
    static void Describe(TypeBuilder<GameServicesProxy>& t);

    GameServiceEvent OnSignInSucceededEvent, OnSignInFailedEvent, OnSignedOutEvent,
        OnScoreSubmittedEvent;

    virtual void SignIn() {}
    virtual void SignOut() {}
    virtual void ShowLeaderboard() {}
    virtual void ShowAchievement() {}
    virtual void OnSignInSucceeded();
    virtual void OnSignInFailed();
    virtual void OnSignedOut();
    virtual void OnScoreSubmitted();
    virtual bool IsSignedIn() { return false; }
    virtual void SubmitScore(float /*score*/, int /*leaderboardIndex*/) {}
    virtual void SubmitScore(float /*score*/, const std::string& /*leaderboardName*/) {}
    virtual void UnlockAchievement(int /*achievementIndex*/) {}
    virtual void UnlockAchievement(const std::string& /*achievementId*/) {}
};
