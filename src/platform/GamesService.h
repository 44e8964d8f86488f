#pragma once
// The platform's games service as the game sees it: sign-in, leaderboards and achievements.
// Every answer comes back on the main thread at the start of a later frame, never inside the
// call that asked for it, as a phone's service answers once its own screens have had their say.
// Leaderboards and achievements are named by the publisher's ids; an id the service does not
// know is refused with a log line.
#include <functional>
#include <string>
#include <vector>

class GamesService {
public:
    struct Leaderboard {
        std::string id;
        std::string title;
        /// The player's best score; hasScore is false until one was submitted.
        float best = 0;
        bool hasScore = false;
    };
    struct Achievement {
        std::string id;
        std::string title;
        std::string description;
        bool unlocked = false;
    };

    virtual ~GamesService() = default;
    /// Starts a sign-in; onSignInSucceeded or onSignInFailed follows.
    virtual void SignIn() = 0;
    /// Signs out; onSignedOut follows.
    virtual void SignOut() = 0;
    virtual bool IsSignedIn() const = 0;
    /// Submits a score while signed in; onScoreSubmitted follows when it was taken.
    virtual void SubmitScore(const std::string& leaderboardId, float score) = 0;
    /// Unlocks an achievement while signed in; onAchievementUnlocked follows the first time.
    virtual void UnlockAchievement(const std::string& achievementId) = 0;
    /// What the service knows, in the publisher's order, for a screen that shows it.
    virtual std::vector<Leaderboard> Leaderboards() const = 0;
    virtual std::vector<Achievement> Achievements() const = 0;

    std::function<void()> onSignInSucceeded, onSignInFailed, onSignedOut, onScoreSubmitted,
        onAchievementUnlocked;

    /// The game's service; none where the platform has no games service.
    static GamesService* Current();
    static void Set(GamesService* service);
};
