#pragma once
// The proxy over the platform's games service (platform/GamesService.h). Leaderboards and
// achievements given by index are the service's in its own order. A service without screens of
// its own (the desktop) is shown in the game's panel. A player who signed in before is signed
// in again quietly when the game starts, as phone services do. The first proxy hears the
// service; the copy a later scene brings stays deaf until it goes with its manager.
#include "services/GameServicesProxy.h"

class GamesService;

class PlatformGameServicesProxy : public GameServicesProxy {
public:
    static void Describe(TypeBuilder<PlatformGameServicesProxy>& t);
    static void ResetStatics() { listening_ = nullptr; }

    void OnCreate() override;
    void OnDestroy() override;
    void SignIn() override;
    void SignOut() override;
    void ShowLeaderboard() override;
    void ShowAchievement() override;
    void OnSignedOut() override;
    bool IsSignedIn() override;
    void SubmitScore(float score, int leaderboardIndex) override;
    void SubmitScore(float score, const std::string& leaderboardName) override;
    void UnlockAchievement(int achievementIndex) override;
    void UnlockAchievement(const std::string& achievementId) override;

private:
    void Listen(GamesService& service);
    static PlatformGameServicesProxy* listening_;
};
