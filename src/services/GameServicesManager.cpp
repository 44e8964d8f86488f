/*
 * Keeps one manager alive across scenes that links the login, leaderboard and achievement buttons
 * to the games-service proxy. Each scene may bring its own copy; the copy passes the scene's
 * buttons to the live manager and destroys itself. Proxy events set the signed-in flag and switch
 * the buttons, then go on to this class's own listeners. Scores and achievements pass through only
 * while that flag is set, so a successful sign-in reports the stored progress again.
 */
#include "services/GameServicesManager.h"

#include <algorithm>

#include "gameplay/GameController.h"
#include "gameplay/LevelManager.h"
#include "platform/GameObject.h"
#include "platform/KeyValueStore.h"
#include "platform/Log.h"
#include "platform/TypeRegistry.h"
#include "platform/World.h"
#include "widgets/GenericButton.h"

GameServicesManager* GameServicesManager::mInstance = nullptr;

namespace {
void SetActive(const ObjectRef& button, bool active) {
    if (GameObject* b = button.Get()) b->SetActive(active);
}
}  // namespace

void GameServicesManager::Describe(TypeBuilder<GameServicesManager>& t) {
    t.field("gameServiceProxy", &GameServicesManager::gameServiceProxy)
        .field("achievementIds", &GameServicesManager::achievementIds)
        .call("OnLoginButtonClicked", &GameServicesManager::OnLoginButtonClicked)
        .call("OnLeaderboardButtonClicked", &GameServicesManager::OnLeaderboardButtonClicked)
        .call("OnAchievementButtonClicked", &GameServicesManager::OnAchievementButtonClicked)
        .call("OnAchievementUpdated", &GameServicesManager::OnAchievementUpdated)
        .call("OnGamesLoaded", &GameServicesManager::OnGamesLoaded)
        .call("OnLeaderboardScoresLoaded", &GameServicesManager::OnLeaderboardScoresLoaded)
        .call("OnLeaderboardMetadataLoaded", &GameServicesManager::OnLeaderboardMetadataLoaded)
        .call("OnAchievementsLoaded", &GameServicesManager::OnAchievementsLoaded)
        .call("ReportProgress", &GameServicesManager::ReportProgress);
}

// Takes the owner as a parameter because a duplicate calls it for the live manager, not for
// itself.
void GameServicesManager::FindButtons(GameServicesManager& owner) {
    auto find = [&owner](const char* name, ObjectRef& into) {
        GameObject* b = World::Find(name);
        // Assigned even when nothing was found, so no reference to an earlier scene's button is
        // left behind.
        into = b;
        // The buttons were made with the scene; they tell whichever manager is live.
        if (GenericButton* button = b ? b->GetComponent<GenericButton>() : nullptr)
            button->mButtonHandler = &owner;
    };
    find(kLoginButtonName, owner.loginGameServiceButton);
    find(kLeaderboardButtonName, owner.leaderboardButton);
    find(kAchievementButtonName, owner.achievementButton);
}

void GameServicesManager::OnCreate() {
    if (mInstance && mInstance != this) {
        // Set before anything else, since OnEnable and OnDestroy also run for this copy and use
        // the flag to leave the buttons and events alone.
        duplicate_ = true;
        // This scene's buttons are new; the live manager takes them over, since the ones it
        // found before went with their scene.
        FindButtons(*mInstance);
        World::Destroy(&gameObject());
        // The live manager was enabled in an earlier scene, so it is run again by hand to give the
        // new buttons their proper visibility.
        mInstance->EnableRoutine();
        return;
    }
    mInstance = this;
    FindButtons(*this);
    World::KeepAcrossLoads(gameObject());
}

void GameServicesManager::OnEnable() {
    if (!duplicate_) EnableRoutine();
}

// Can run many times for one manager, once for each scene that brings a copy. Subscribing again
// does no harm, because an event replaces the handler stored under the same key.
void GameServicesManager::EnableRoutine() {
    const bool hasProxy = IsAvailable();
    if (hasProxy) Subscribe();
    // Without a proxy there is nothing to sign in to, so no button shows.
    SetActive(loginGameServiceButton, hasProxy);
    SetActive(leaderboardButton, false);
    SetActive(achievementButton, false);
    // Comes last, so that a player who is already signed in overrides the signed-out layout set
    // just above.
    if (isSignedInToGameService) ShowSignedIn(true);
}

// Asks the proxy itself whether the player is signed in, where EnableRoutine goes by the manager's
// own flag.
void GameServicesManager::OnStart() {
    GameServicesProxy* proxy = gameServiceProxy.Get();
    if (proxy && proxy->IsSignedIn()) {
        ShowSignedIn(true);
    } else {
        SetActive(leaderboardButton, false);
        SetActive(achievementButton, false);
        SetActive(loginGameServiceButton, proxy != nullptr);
    }
    // Even if the proxy did not report a sign-in above, the manager's own flag is enough to keep
    // the login button hidden.
    if (isSignedInToGameService) SetActive(loginGameServiceButton, false);
}

// The handlers capture this object, so they are removed before it goes. The instance pointer is
// cleared only by the manager it points to; a duplicate leaves it as it is.
void GameServicesManager::OnDestroy() {
    if (!duplicate_ && IsAvailable()) Unsubscribe();
    if (mInstance == this) mInstance = nullptr;
}

// Uses the proxy without a null check, as Unsubscribe does, so callers must check IsAvailable()
// first.
void GameServicesManager::Subscribe() {
    GameServicesProxy* proxy = gameServiceProxy.Get();
    proxy->OnSignInSucceededEvent.Add(this, [this] { OnSignInSucceeded(); });
    proxy->OnSignInFailedEvent.Add(this, [this] { OnSignInFailed(); });
    proxy->OnSignedOutEvent.Add(this, [this] { OnSignedOut(); });
    proxy->OnScoreSubmittedEvent.Add(this, [this] { OnScoreSubmitted(); });
}

void GameServicesManager::Unsubscribe() {
    GameServicesProxy* proxy = gameServiceProxy.Get();
    proxy->OnSignInSucceededEvent.Remove(this);
    proxy->OnSignInFailedEvent.Remove(this);
    proxy->OnSignedOutEvent.Remove(this);
    proxy->OnScoreSubmittedEvent.Remove(this);
}

// The login button and the other two are opposites: one side shows while the other is hidden.
void GameServicesManager::ShowSignedIn(bool signedIn) {
    SetActive(loginGameServiceButton, !signedIn);
    SetActive(achievementButton, signedIn);
    SetActive(leaderboardButton, signedIn);
}

void GameServicesManager::SubmitScore(float score) {
    SubmitScore(score, 0);
}

// A score sent while signed out is dropped, not queued; ReportProgress makes up for it later from
// the stored results.
void GameServicesManager::SubmitScore(float score, int leaderboardId) {
    if (GameServicesProxy* proxy = gameServiceProxy.Get(); proxy && isSignedInToGameService)
        proxy->SubmitScore(score, leaderboardId);
}

void GameServicesManager::UnlockAchievement(const std::string& achievementId) {
    if (GameServicesProxy* proxy = gameServiceProxy.Get(); proxy && isSignedInToGameService)
        proxy->UnlockAchievement(achievementId);
}

// Threshold i belongs to achievement id i, and the shorter of the two lists sets the limit. The
// loop stops at the first threshold not reached, so they must be in ascending order. Were they 10,
// 25 and 50, a score of 30 would unlock the first two. Achievements reached earlier are sent again
// on each call.
void GameServicesManager::SubmiAchievement(int score) {
    if (!IsAvailable() || !isSignedInToGameService || score <= 9) return;
    const std::size_t steps = std::min(std::size(kAchievementThresholds), achievementIds.size());
    for (std::size_t i = 0; i < steps && score >= kAchievementThresholds[i]; ++i)
        UnlockAchievement(achievementIds[i]);
}

// Levels with 3, 0 and 2 stars add up to 5 stars and 2 levels cleared. A stored 7 counts as 3 and
// a negative value as 0, so neither can distort the totals.
GameServicesManager::Progress GameServicesManager::ReadProgress() {
    Progress p;
    for (int level = 1; level <= GameController::numberOfLevels; ++level) {
        // A damaged entry counts for no more than a level can give.
        const int stars = std::clamp(LevelManager::GetNumberOfStars(level), 0, 3);
        p.stars += stars;
        p.levelsCleared += stars > 0 ? 1 : 0;
    }
    // The round's result keeps the most cans any round knocked down under this key.
    p.bestRound = std::max(Store::GetInt("BestScore", 0), 0);
    return p;
}

void GameServicesManager::ReportProgress() {
    if (!IsAvailable() || !isSignedInToGameService) return;
    const Progress p = ReadProgress();
    Log::Info("GameServicesManager: reporting {} stars, {} levels, best round {}", p.stars,
              p.levelsCleared, p.bestRound);
    // The star total goes to board 0 through the overload without a board number, and the same
    // total drives the achievements below.
    SubmitScore(static_cast<float>(p.stars));
    SubmitScore(static_cast<float>(p.levelsCleared), kLevelsClearedBoard);
    SubmitScore(static_cast<float>(p.bestRound), kBestRoundBoard);
    SubmiAchievement(p.stars);
}

void GameServicesManager::OnLoginButtonClicked() {
    if (isSignedInToGameService) return;
    loginGameServiceButtonWasClicked = true;
    // Hidden at once, so the button can't be pressed again while the sign-in runs; OnSignInFailed
    // brings it back.
    SetActive(loginGameServiceButton, false);
    if (GameServicesProxy* proxy = gameServiceProxy.Get()) proxy->SignIn();
}

// Takes the proxy method to call as a member pointer, so both buttons share one path. When signed
// out it only starts the sign-in; the wanted view isn't remembered, and the player has to press
// again afterwards.
void GameServicesManager::ShowOrSignIn(void (GameServicesProxy::*show)()) {
    GameServicesProxy* proxy = gameServiceProxy.Get();
    if (!proxy) return;
    if (isSignedInToGameService)
        (proxy->*show)();
    else
        proxy->SignIn();
}

void GameServicesManager::OnLeaderboardButtonClicked() {
    ShowOrSignIn(&GameServicesProxy::ShowLeaderboard);
}

void GameServicesManager::OnAchievementButtonClicked() {
    ShowOrSignIn(&GameServicesProxy::ShowAchievement);
}

// Reached through the handler that FindButtons puts on each button; the names are the same
// constants used to find them.
void GameServicesManager::HandleButtonClick(GenericButton& button) {
    const std::string& name = button.gameObject().name();
    if (name == kLoginButtonName) OnLoginButtonClicked();
    if (name == kLeaderboardButtonName) OnLeaderboardButtonClicked();
    if (name == kAchievementButtonName) OnAchievementButtonClicked();
}

void GameServicesManager::OnSignInSucceeded() {
    // Must be set before ReportProgress, which returns at once while the flag is false.
    isSignedInToGameService = true;
    ShowSignedIn(true);
    OnSignInSucceededEvent.Invoke();
    // What was played while signed out counts as soon as the player signs in.
    ReportProgress();
}

void GameServicesManager::OnSignInFailed() {
    ShowSignedIn(false);
    loginGameServiceButtonWasClicked = false;
    OnSignInFailedEvent.Invoke();
}

void GameServicesManager::OnSignedOut() {
    // Cleared before the listeners are told, so a score submitted from one of them is already held
    // back.
    isSignedInToGameService = false;
    ShowSignedIn(false);
    OnSignedOutEvent.Invoke();
}

void GameServicesManager::OnScoreSubmitted() {
    OnScoreSubmittedEvent.Invoke();
}

void GameServicesManager::OnAchievementUpdated() {
    OnAchievementUpdatedEvent.Invoke();
}

// Shows the signed-in set of buttons without touching the flag, so a click still goes by
// isSignedInToGameService.
void GameServicesManager::OnGamesLoaded() {
    SetActive(leaderboardButton, true);
    SetActive(achievementButton, true);
    SetActive(loginGameServiceButton, false);
}
