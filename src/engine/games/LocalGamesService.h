#pragma once
// platform/GamesService.h on the desktop, where no games service exists: sign-in, best scores
// and unlocked achievements are kept in the game's store, so they survive a restart like the
// rest of the saved state. Answers are queued and handed over at the start of the next frame.
// The catalogue (ids and titles) comes from content/config/games.json; failSignIn makes every
// sign-in fail, so the game's failure path can be run on purpose.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/EngineSubsystem.h"
#include "platform/GamesService.h"

struct GamesCatalogue {
    std::vector<GamesService::Leaderboard> leaderboards;
    std::vector<GamesService::Achievement> achievements;
};

class LocalGamesService : public GamesService, public EngineSubsystem {
public:
    LocalGamesService(GamesCatalogue catalogue, bool failSignIn);

    void SignIn() override;
    void SignOut() override;
    bool IsSignedIn() const override;
    void SubmitScore(const std::string& leaderboardId, float score) override;
    void UnlockAchievement(const std::string& achievementId) override;
    std::vector<Leaderboard> Leaderboards() const override;
    std::vector<Achievement> Achievements() const override;

    void PollEvents() override;

    /// Whether an id can name a leaderboard or achievement (it becomes part of a store key).
    static bool IsValidId(const std::string& id);
    /// The store keys of the saved state.
    static std::string BestKey(const std::string& leaderboardId);
    static std::string UnlockedKey(const std::string& achievementId);
    static constexpr const char* kSignedInKey = "gamesServiceSignedIn";

private:
    /// An answer waiting for the next frame: the handler it goes to.
    using Answer = std::function<void()> GamesService::*;
    bool IsUnlocked(const std::string& id) const;
    /// The stored best, or false when there is none or it is damaged.
    bool StoredBest(const std::string& id, float& best) const;

    GamesCatalogue catalogue_;
    bool failSignIn_;
    std::vector<Answer> pending_;
};
