/*
 * Joins the platform's games service to the proxy operations in both directions. Calls go to
 * whatever GamesService::Current returns at that moment, which may be null; results come back
 * through callbacks that one proxy, listening_, installs in OnCreate and removes in OnDestroy.
 * Unlocked achievements bypass the proxy's events and go straight to the manager.
 */
#include "services/PlatformGameServicesProxy.h"

#include "platform/GamesService.h"
#include "platform/Log.h"
#include "platform/TypeRegistry.h"
#include "services/GameServicesManager.h"
#include "services/GameServicesPanel.h"

PlatformGameServicesProxy* PlatformGameServicesProxy::listening_ = nullptr;

void PlatformGameServicesProxy::Describe(TypeBuilder<PlatformGameServicesProxy>& /*t*/) {}

void PlatformGameServicesProxy::OnCreate() {
    GamesService* service = GamesService::Current();
    if (!service || listening_) return;
    // The callbacks go in before SignIn, so the result is heard even if the service answers at
    // once.
    Listen(*service);
    if (service->IsSignedIn()) service->SignIn();
}

void PlatformGameServicesProxy::Listen(GamesService& service) {
    listening_ = this;
    // The callbacks hold a bare this, so they must not outlive the proxy; OnDestroy clears them.
    // The calls are virtual, so a sign-out also passes through the override that closes the card.
    service.onSignInSucceeded = [this] { OnSignInSucceeded(); };
    service.onSignInFailed = [this] { OnSignInFailed(); };
    service.onSignedOut = [this] { OnSignedOut(); };
    service.onScoreSubmitted = [this] { OnScoreSubmitted(); };
    // The proxy has no operation for this result. The manager is looked up when it arrives, as
    // there may be none by then.
    service.onAchievementUnlocked = [] {
        if (GameServicesManager* manager = GameServicesManager::GetInstance())
            manager->OnAchievementUpdated();
    };
}

void PlatformGameServicesProxy::OnDestroy() {
    // A proxy that never listened must leave the callbacks of the one that does in place.
    if (listening_ != this) return;
    listening_ = nullptr;
    if (GamesService* service = GamesService::Current()) {
        service->onSignInSucceeded = nullptr;
        service->onSignInFailed = nullptr;
        service->onSignedOut = nullptr;
        service->onScoreSubmitted = nullptr;
        service->onAchievementUnlocked = nullptr;
    }
}

void PlatformGameServicesProxy::SignIn() {
    GamesService* service = GamesService::Current();
    // A proxy that is not listening would never hear the outcome, as the callbacks lead to another
    // one. It reports failure at once, so its listeners are not left waiting.
    if (!service || listening_ != this) {
        Log::Warning("PlatformGameServicesProxy: no games service to sign in to");
        OnSignInFailed();
        return;
    }
    service->SignIn();
}

void PlatformGameServicesProxy::SignOut() {
    // Reports nothing itself; OnSignedOut runs when the service calls back.
    if (GamesService* service = GamesService::Current()) service->SignOut();
}

void PlatformGameServicesProxy::OnSignedOut() {
    // The card shows the signed-in player's records.
    GameServicesPanel::CloseIfOpen();
    GameServicesProxy::OnSignedOut();
}

void PlatformGameServicesProxy::ShowLeaderboard() {
    GameServicesPanel::Show(GameServicesPanel::Page::Leaderboards, this);
}

void PlatformGameServicesProxy::ShowAchievement() {
    GameServicesPanel::Show(GameServicesPanel::Page::Achievements, this);
}

bool PlatformGameServicesProxy::IsSignedIn() {
    const GamesService* service = GamesService::Current();
    // Asked of the service each time, with no copy kept here, so a proxy that is not listening
    // answers the same.
    return service && service->IsSignedIn();
}

void PlatformGameServicesProxy::SubmitScore(float score, int leaderboardIndex) {
    GamesService* service = GamesService::Current();
    if (!service) return;
    const auto boards = service->Leaderboards();
    // The index is a position in the service's list: the manager's kBestRoundBoard, 2, needs at
    // least three boards. With fewer, the score is dropped with a warning.
    if (leaderboardIndex < 0 || leaderboardIndex >= static_cast<int>(boards.size())) {
        Log::Warning("PlatformGameServicesProxy: no leaderboard {}", leaderboardIndex);
        return;
    }
    service->SubmitScore(boards[static_cast<std::size_t>(leaderboardIndex)].id, score);
}

void PlatformGameServicesProxy::SubmitScore(float score, const std::string& leaderboardName) {
    // The name goes on unchecked and stands where the index version passes the board's id.
    if (GamesService* service = GamesService::Current())
        service->SubmitScore(leaderboardName, score);
}

void PlatformGameServicesProxy::UnlockAchievement(int achievementIndex) {
    GamesService* service = GamesService::Current();
    if (!service) return;
    const auto all = service->Achievements();
    // Checked like the leaderboard index: out of range warns and unlocks nothing.
    if (achievementIndex < 0 || achievementIndex >= static_cast<int>(all.size())) {
        Log::Warning("PlatformGameServicesProxy: no achievement {}", achievementIndex);
        return;
    }
    service->UnlockAchievement(all[static_cast<std::size_t>(achievementIndex)].id);
}

void PlatformGameServicesProxy::UnlockAchievement(const std::string& achievementId) {
    if (GamesService* service = GamesService::Current()) service->UnlockAchievement(achievementId);
}
