#pragma once
// The campaign bot: plays a run of levels as a player would, from the first scene through the
// real screens. It taps the title's play button (and a level cell when the grid comes up),
// throws with the play bot, and on the end card taps the next-level button, or replay after a
// loss up to a limit. Every tap goes through the scripted click path by object name.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/AppOptions.h"

class Engine;
class PlayBot;
class ScriptedInput;

struct CampaignRound {
    int level = 0;
    bool won = false;
    int stars = 0;
    int points = 0;
    int ballsUsed = 0;
    std::string ToJson() const;
};

struct CampaignReport {
    int first = 0, last = 0;
    std::vector<CampaignRound> rounds;
    /// Every level up to the last was won.
    bool complete = false;
    /// Why the run stopped short ("" when complete).
    std::string stoppedBecause;
    std::string SummaryJson() const;
};

class CampaignBot {
public:
    static constexpr int kMaxReplaysPerLevel = 3;

    CampaignBot(Engine& engine, ScriptedInput& input, int first, int last);
    ~CampaignBot();
    /// Plays from the scene now loaded until the last level is won, a level is lost too
    /// often, or the screens stop leading anywhere; onRound hears each round as it ends.
    CampaignReport Run(const std::function<void(const CampaignRound&)>& onRound = {});

    /// "FIRST-LAST" with 1 <= FIRST <= LAST <= 76; false when it is not that.
    static bool ParseRange(const std::string& text, int& first, int& last);

private:
    /// One frame of the bot's decisions; false once the run is over.
    bool Step(CampaignReport& report, const std::function<void(const CampaignRound&)>& onRound);
    void Tap(const std::string& target);
    bool Clickable(const std::string& target) const;
    void DropPlayBot();

    Engine& engine_;
    ScriptedInput& input_;
    int first_, last_;
    std::unique_ptr<PlayBot> bot_;
    unsigned roundSerial_ = 0;  // the round controller the play bot was made for
    bool roundRecorded_ = false;
    int replays_ = 0;
    int nextLevel_ = 0;  // the level the grid is to open
    int replaysLevel_ = 0;
    long long waitUntilFrame_ = 0;
    long long lastProgressFrame_ = 0;
    std::string lastScene_;
};

/// tincan --headless --autoplay --campaign FIRST-LAST: plays the run, one JSON line per round
/// and a summary; exit code 0 when every level of the run was won.
int RunCampaign(const AppOptions& options);
