/*
 * Plays the part of an online games service on this device, keeping sign-in, best scores and
 * unlocked achievements in the key-value store. The catalogue decides which ids exist; the store
 * holds only progress. Requests take effect at once, but their callbacks are queued in pending_
 * and run at the next PollEvents. Scores and achievements are accepted only while signed in, and a
 * refused one is logged without a callback.
 */
#include "engine/games/LocalGamesService.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <limits>
#include <utility>

#include "platform/KeyValueStore.h"
#include "platform/Log.h"

namespace {
template <typename Entry>
bool Has(const std::vector<Entry>& list, const std::string& id) {
    return std::any_of(list.begin(), list.end(), [&](const Entry& e) { return e.id == id; });
}
}  // namespace

LocalGamesService::LocalGamesService(GamesCatalogue catalogue, bool failSignIn)
    : catalogue_(std::move(catalogue)), failSignIn_(failSignIn) {}

bool LocalGamesService::IsValidId(const std::string& id) {
    if (id.empty() || id.size() > 64) return false;
    return std::all_of(id.begin(), id.end(), [](char c) {
        // The cast matters: isalnum is undefined for negative char values, which non-ASCII bytes
        // can be.
        return std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '-' || c == '.';
    });
}

// The separate prefixes keep a leaderboard and an achievement with the same id apart in the store.
std::string LocalGamesService::BestKey(const std::string& leaderboardId) {
    return "gamesServiceBest_" + leaderboardId;
}

std::string LocalGamesService::UnlockedKey(const std::string& achievementId) {
    return "gamesServiceUnlocked_" + achievementId;
}

void LocalGamesService::SignIn() {
    if (failSignIn_) {
        Log::Warning("LocalGamesService: sign-in failed (this run refuses every sign-in)");
        // A refused sign-in leaves the stored state alone. The queue holds member pointers, so the
        // handler that runs is the one set at poll time, not at request time.
        pending_.push_back(&GamesService::onSignInFailed);
        return;
    }
    Store::SetInt(kSignedInKey, 1);
    Log::Info("LocalGamesService: signed in");
    pending_.push_back(&GamesService::onSignInSucceeded);
}

void LocalGamesService::SignOut() {
    Store::SetInt(kSignedInKey, 0);
    Log::Info("LocalGamesService: signed out");
    pending_.push_back(&GamesService::onSignedOut);
}

bool LocalGamesService::IsSignedIn() const {
    // Only the value this service writes counts; anything else reads as signed out.
    return Store::GetInt(kSignedInKey, 0) == 1;
}

bool LocalGamesService::StoredBest(const std::string& id, float& best) const {
    const std::string key = BestKey(id);
    if (!Store::HasKey(key)) return false;
    // NaN as the fallback sends an unreadable value down the same path as a stored NaN or
    // infinity: no best score. The caller's best is then left unchanged.
    const float value = Store::GetFloat(key, std::numeric_limits<float>::quiet_NaN());
    if (!std::isfinite(value)) {
        Log::Warning("LocalGamesService: the stored best of {} is damaged; it counts as none", id);
        return false;
    }
    best = value;
    return true;
}

bool LocalGamesService::IsUnlocked(const std::string& id) const {
    return Store::GetInt(UnlockedKey(id), 0) == 1;
}

void LocalGamesService::SubmitScore(const std::string& leaderboardId, float score) {
    if (!IsSignedIn()) {
        Log::Warning("LocalGamesService: score for {} refused: not signed in", leaderboardId);
        return;
    }
    // Non-finite scores must not reach the store: a stored NaN would read back as damaged.
    if (!Has(catalogue_.leaderboards, leaderboardId) || !std::isfinite(score)) {
        Log::Warning("LocalGamesService: score {} for unknown leaderboard \"{}\" refused", score,
                     leaderboardId);
        return;
    }
    float best = 0;
    // A lower score never replaces the best one.
    if (!StoredBest(leaderboardId, best) || score > best)
        Store::SetFloat(BestKey(leaderboardId), score);
    // Reported even when the best stays: with 50 stored, submitting 40 keeps 50 and still queues
    // this callback.
    pending_.push_back(&GamesService::onScoreSubmitted);
}

void LocalGamesService::UnlockAchievement(const std::string& achievementId) {
    if (!IsSignedIn()) {
        Log::Warning("LocalGamesService: achievement {} refused: not signed in", achievementId);
        return;
    }
    if (!Has(catalogue_.achievements, achievementId)) {
        Log::Warning("LocalGamesService: unknown achievement \"{}\" refused", achievementId);
        return;
    }
    // Unlocking again is silent, so the callback is queued only when the achievement was still
    // locked.
    if (IsUnlocked(achievementId)) return;
    Store::SetInt(UnlockedKey(achievementId), 1);
    Log::Info("LocalGamesService: achievement {} unlocked", achievementId);
    pending_.push_back(&GamesService::onAchievementUnlocked);
}

std::vector<GamesService::Leaderboard> LocalGamesService::Leaderboards() const {
    std::vector<Leaderboard> out = catalogue_.leaderboards;
    // Works on a copy of the catalogue; without a stored score, best keeps the catalogue's value
    // and hasScore is false.
    for (Leaderboard& l : out) l.hasScore = StoredBest(l.id, l.best);
    return out;
}

std::vector<GamesService::Achievement> LocalGamesService::Achievements() const {
    std::vector<Achievement> out = catalogue_.achievements;
    for (Achievement& a : out) a.unlocked = IsUnlocked(a.id);
    return out;
}

void LocalGamesService::PollEvents() {
    // A handler may ask for more; those answers wait for the next frame.
    std::vector<Answer> due;
    // Swapping first empties pending_, so handlers can add to it without disturbing the loop over
    // due.
    due.swap(pending_);
    for (Answer handler : due)
        if (this->*handler) (this->*handler)();
}
