#pragma once
// The campaign bot: plays a run of levels as a player would, from the first scene through the
// real screens. It taps the title's play button (and a level cell when the grid comes up,
// swiping the grid's pages to the cell's page first, or with keys stepping the grid's focus to
// it and pressing Return), throws with the play bot, and on the end card taps the next-level
// button, or replay after a loss up to a limit; after the game's last level it goes on to the
// game-won screen. Every tap, swipe and key goes through the scripted input path.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/AppOptions.h"
#include "platform/Input.h"

class Engine;
class PlayBot;
class ScriptedInput;

struct CampaignRound {
    int level = 0;
    bool won = false;
    int stars = 0;
    int points = 0;
    int ballsUsed = 0;
    /// The seed the play bot aimed with: `--scene level-N --autoplay --bot-seed S` plays the
    /// same round alone.
    std::uint64_t aimSeed = 0;
    std::string ToJson() const;
};

struct CampaignReport {
    int first = 0, last = 0;
    std::vector<CampaignRound> rounds;
    /// Every level up to the last was won (and, when the last is the game's last, the game-won
    /// screen came).
    bool complete = false;
    bool reachedGameWon = false;
    /// Why the run stopped short ("" when complete).
    std::string stoppedBecause;
    std::string SummaryJson() const;
};

class CampaignBot {
public:
    /// Rounds of one level before the run gives up on it. Every round aims anew, as a player's
    /// next try would, so at the curve's floor (a 40 % bot win rate) ten rounds all lose less
    /// than once in a hundred runs: a stop means the level is far too hard, not bad luck.
    static constexpr int kMaxRoundsPerLevel = 10;

    /// aimSeed: the first round of each level aims with it (-1: the game's seed), its replays
    /// with the seeds after it.
    /// byKeys: the grid is paged and its cell pressed by keys instead of swipes and taps, and
    /// the play bot of each round aims and throws by keys.
    CampaignBot(Engine& engine, ScriptedInput& input, int first, int last,
                std::int64_t aimSeed = -1, bool byKeys = false);
    ~CampaignBot();
    /// Plays from the scene now loaded until the last level is won, a level is lost too
    /// often, the screens stop leading anywhere for a minute, or a round sees no throw and no
    /// target score for a minute of its game time; onRound hears each round as it ends.
    CampaignReport Run(const std::function<void(const CampaignRound&)>& onRound = {});

    /// "FIRST-LAST" with 1 <= FIRST <= LAST <= 76; false when it is not that.
    static bool ParseRange(const std::string& text, int& first, int& last);

private:
    /// One frame of the bot's decisions; false once the run is over.
    bool Step(CampaignReport& report, const std::function<void(const CampaignRound&)>& onRound);
    /// Makes a play bot for the level's round when it is a new one.
    void WatchRound(int level);
    void Tap(const std::string& target);
    void PressKey(KeyCode key);
    /// One step towards starting the level on the grid: a tap on its cell when it shows, else a
    /// swipe towards its page (or, by keys, one step of the focus, then Return). False when the
    /// level cannot be started there.
    bool StartFromGrid(int level, std::string& why);
    bool Clickable(const std::string& target) const;
    void DropPlayBot();
    /// The run moved on: the stuck clocks start again.
    void NoteProgress();
    /// In a round: a throw, a point or a target gone is progress.
    void WatchPlay();

    Engine& engine_;
    ScriptedInput& input_;
    int first_, last_;
    std::uint64_t aimSeed_;
    bool byKeys_ = false;
    std::unique_ptr<PlayBot> bot_;
    unsigned roundSerial_ = 0;  // the round controller the play bot was made for
    std::uint64_t roundSeed_ = 0;
    bool roundRecorded_ = false;
    int roundsOfLevel_ = 0;  // rounds played of roundsLevel_
    int roundsLevel_ = 0;
    int nextLevel_ = 0;  // the level the grid is to open
    bool awaitingGameWon_ = false;
    long long waitUntilFrame_ = 0;
    long long lastProgressFrame_ = 0;
    double lastProgressTime_ = 0;  // game time, which a round's clock runs on
    bool inPlay_ = false;          // this frame, a round is being played
    struct RoundMarks {
        int balls = -1, points = -1, cans = -1;
    } marks_;
    std::string lastScene_;
};

/// tincan --headless --autoplay --campaign FIRST-LAST: plays the run, one JSON line per round
/// and a summary; exit code 0 when every level of the run was won.
int RunCampaign(const AppOptions& options);
