#pragma once
// The front of the games service: keeps the title's sign-in, leaderboard and achievement
// buttons in step with the sign-in state, forwards the game's reports to the proxy while signed
// in, and passes the service's events on to its own listeners. One live manager, kept across
// scene loads; the copy a later scene brings hands that scene's buttons over and leaves. The
// three buttons report their clicks to the manager.
#include <string>
#include <vector>

#include "platform/ObjectRef.h"
#include "services/GameServiceEvent.h"
#include "services/GameServicesProxy.h"
#include "widgets/IButtonHandler.h"

class GameServicesManager : public IButtonHandler {
public:
    static void Describe(TypeBuilder<GameServicesManager>& t);
    static GameServicesManager* GetInstance() { return mInstance; }
    static GameServicesManager* mInstance;
    static void ResetStatics() { mInstance = nullptr; }

    static constexpr const char* kLoginButtonName = "LoginGameServiceButton";
    static constexpr const char* kLeaderboardButtonName = "LeaderboardButton";
    static constexpr const char* kAchievementButtonName = "AchievementButton";
    /// The total stars of SubmiAchievement's ladder (at least 10 for the first).
    static constexpr int kAchievementThresholds[] = {10, 20, 30, 50, 100};
    /// The service's leaderboards after the total stars (index 0).
    static constexpr int kLevelsClearedBoard = 1;
    static constexpr int kBestRoundBoard = 2;

    ComponentRef<GameServicesProxy> gameServiceProxy;
    bool isSignedInToGameService = false;
    bool loginGameServiceButtonWasClicked = false;
    ObjectRef loginGameServiceButton, leaderboardButton, achievementButton;
    /// The publisher's ids of the five achievements of SubmiAchievement, in ladder order.
    std::vector<std::string> achievementIds;

    GameServiceManagerEvent OnSignInSucceededEvent, OnSignInFailedEvent, OnSignedOutEvent,
        OnScoreSubmittedEvent, OnAchievementUpdatedEvent;

    void OnCreate() override;
    void OnEnable() override;
    void OnStart() override;
    void OnDestroy() override;

    bool IsSignedIn() const { return isSignedInToGameService; }
    bool IsAvailable() const { return gameServiceProxy.Get() != nullptr; }
    void SubmitScore(float score);
    void SubmitScore(float score, int leaderboardId);
    void UnlockAchievement(const std::string& achievementId);
    /// Unlocks the ladder's achievements the score has reached.
    void SubmiAchievement(int score);
    /// Reports the player's progress: total stars, levels with a star and the best round as
    /// scores, the total stars also as the ladder's achievements.
    void ReportProgress();

    void OnLoginButtonClicked();
    void OnLeaderboardButtonClicked();
    void OnAchievementButtonClicked();
    void HandleButtonClick(GenericButton& button) override;

    void OnSignInSucceeded();
    void OnSignInFailed();
    void OnSignedOut();
    void OnScoreSubmitted();
    void OnAchievementUpdated();
    void OnGamesLoaded();
    void OnLeaderboardScoresLoaded() {}
    void OnLeaderboardMetadataLoaded() {}
    void OnAchievementsLoaded() {}

private:
    /// Finds the three buttons in the loaded scenes and has them report to the live manager.
    void FindButtons(GameServicesManager& owner);
    void EnableRoutine();
    void ShowSignedIn(bool signedIn);
    void Subscribe();
    void Unsubscribe();
    struct Progress {
        int stars = 0;
        int levelsCleared = 0;
        int bestRound = 0;
    };
    /// What the store says the player has done.
    static Progress ReadProgress();
    void ShowOrSignIn(void (GameServicesProxy::*show)());
    bool duplicate_ = false;
};
