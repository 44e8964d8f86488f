#include "app/CampaignBot.h"

#include <cstdio>

#include <nlohmann/json.hpp>

#include "app/GameRuntime.h"
#include "app/PlayBot.h"
#include "app/StartScene.h"
#include "engine/core/Engine.h"
#include "engine/input/KeyNames.h"
#include "engine/input/ScriptedInput.h"
#include "engine/input/ScriptedTarget.h"
#include "engine/scene/ScreenArgs.h"
#include "gameplay/BallControl.h"
#include "gameplay/GameController.h"
#include "gameplay/ScoreDisplayer.h"
#include "gameplay/UIControl.h"
#include "platform/Camera.h"
#include "platform/FocusOwner.h"
#include "platform/Log.h"
#include "platform/SceneManager.h"
#include "platform/Screen.h"
#include "platform/Time.h"
#include "platform/World.h"
#include "screens/WorldButton.h"

namespace {
// Names of what the bot taps, as the screens call them.
const char* kPlayButton = "PlayButton";
const char* kNextButton = "ButtonGroup_levelMode/NextLevelButton";
const char* kReplayButton = "ButtonGroup_failedLevelMode/ReplayButton";
// Frames given to a screen to settle after a tap or a scene change before the next tap.
constexpr int kSettleFrames = 45;
// A screen that leads nowhere for this long (a minute of frames) ends the run, and so does a
// round in which no throw goes and no target scores for a minute of its own clock.
constexpr int kStuckFrames = 60 * 60;
constexpr double kStuckRoundSeconds = 60;

int LevelOf(const std::string& scene) {
    const std::string& prefix = GameController::LEVEL_NAME_PREFIX;
    if (scene.rfind(prefix, 0) != 0) return 0;
    try {
        return std::stoi(scene.substr(prefix.size()));
    } catch (...) {
        return 0;
    }
}

bool Active(const ObjectRef& ref) {
    GameObject* o = ref.Get();
    return o && o->activeInHierarchy();
}
}  // namespace

std::string CampaignRound::ToJson() const {
    nlohmann::json j;
    j["level"] = level;
    j["result"] = won ? "won" : "lost";
    j["stars"] = stars;
    j["points"] = points;
    j["ballsUsed"] = ballsUsed;
    j["aimSeed"] = aimSeed;
    return j.dump();
}

std::string CampaignReport::SummaryJson() const {
    nlohmann::json j;
    j["campaign"] = std::to_string(first) + "-" + std::to_string(last);
    int won = 0, stars = 0;
    for (const auto& r : rounds) {
        won += r.won ? 1 : 0;
        stars += r.stars;
    }
    j["rounds"] = rounds.size();
    j["won"] = won;
    j["lost"] = static_cast<int>(rounds.size()) - won;
    j["stars"] = stars;
    j["complete"] = complete;
    j["gameWon"] = reachedGameWon;
    if (!stoppedBecause.empty()) j["stoppedBecause"] = stoppedBecause;
    return j.dump();
}

bool CampaignBot::ParseRange(const std::string& text, int& first, int& last) {
    std::size_t dash = text.find('-');
    if (dash == std::string::npos || dash == 0 || dash + 1 >= text.size()) return false;
    for (std::size_t i = 0; i < text.size(); ++i)
        if (i != dash && (text[i] < '0' || text[i] > '9')) return false;
    if (dash > 3 || text.size() - dash - 1 > 3) return false;
    first = std::stoi(text.substr(0, dash));
    last = std::stoi(text.substr(dash + 1));
    return first >= 1 && first <= last && last <= GameController::numberOfLevels;
}

CampaignBot::CampaignBot(Engine& engine, ScriptedInput& input, int first, int last,
                         std::int64_t aimSeed, bool byKeys)
    : engine_(engine),
      input_(input),
      first_(first),
      last_(last),
      aimSeed_(aimSeed >= 0 ? static_cast<std::uint64_t>(aimSeed) : engine.config().seed),
      byKeys_(byKeys),
      nextLevel_(first) {}

CampaignBot::~CampaignBot() {
    DropPlayBot();
}

void CampaignBot::DropPlayBot() {
    if (!bot_) return;
    engine_.RemoveSubsystem(bot_.get());
    bot_.reset();
}

void CampaignBot::WatchRound(int level) {
    GameController* round = World::FindObjectOfType<GameController>();
    if (!round || (round->serial() == roundSerial_ && bot_)) return;
    // A new round: a fresh play bot for it, so nothing of the last round's aim carries over.
    // A replay aims with the next seed: the level starts the same each time, and the same aim
    // would only lose the same way again.
    if (level != roundsLevel_) {
        roundsLevel_ = level;
        roundsOfLevel_ = 0;
    }
    roundSeed_ = aimSeed_ + static_cast<std::uint64_t>(roundsOfLevel_++);
    DropPlayBot();
    bot_ = std::make_unique<PlayBot>(engine_, input_, roundSeed_, byKeys_);
    engine_.AddSubsystem(bot_.get());
    roundSerial_ = round->serial();
    roundRecorded_ = false;
    NoteProgress();
}

void CampaignBot::NoteProgress() {
    lastProgressFrame_ = Time::frameCount();
    lastProgressTime_ = Time::time();
}

void CampaignBot::WatchPlay() {
    // What a player's input or the targets change in a round: a throw, a point, a target gone.
    const RoundMarks now{BallControl::ballUsedCount, ScoreDisplayer::pointsGainedCount,
                         GameController::OnScreenCansCount};
    if (now.balls != marks_.balls || now.points != marks_.points || now.cans != marks_.cans) {
        marks_ = now;
        NoteProgress();
    }
}

bool CampaignBot::Clickable(const std::string& target) const {
    return ScriptedTarget::Resolve(target).clickable;
}

void CampaignBot::Tap(const std::string& target) {
    ScriptedEvent e;
    e.type = ScriptedEvent::Type::Click;
    e.frame = Time::frameCount() + 1;
    e.target = target;
    input_.Add(e);
    Log::Debug("Campaign bot taps {} in {}", target, SceneManager::ActiveSceneName());
    waitUntilFrame_ = Time::frameCount() + kSettleFrames;
}

void CampaignBot::PressKey(KeyCode key) {
    ScriptedEvent e;
    e.type = ScriptedEvent::Type::KeyDown;
    e.key = key;
    e.frame = Time::frameCount() + 1;
    input_.Add(e);
    e.type = ScriptedEvent::Type::KeyUp;
    e.frame += 2;
    input_.Add(e);
    Log::Debug("Campaign bot presses {} in {}", KeyName(key), SceneManager::ActiveSceneName());
    waitUntilFrame_ = Time::frameCount() + kSettleFrames;
}

bool CampaignBot::StartFromGrid(int level, std::string& why) {
    const std::string cell = GameController::LEVEL_NAME_PREFIX + std::to_string(level);
    GameObject* target = World::Find(cell);
    const auto* button = target ? target->GetComponent<WorldButton>() : nullptr;
    if (!button) {
        why = "the grid has no cell " + cell;
        return false;
    }
    if (button->isLocked) {
        why = cell + " is locked on the grid";
        return false;
    }
    if (byKeys_) {
        // The grid's focus steps a level at a time and turns the pages; Return starts it.
        const GameObject* focused = FocusOwner::FocusedObject();
        const auto* at = focused ? focused->GetComponent<WorldButton>() : nullptr;
        if (!at)
            PressKey(KeyCode::DownArrow);
        else if (at->worldNo < level)
            PressKey(KeyCode::RightArrow);
        else if (at->worldNo > level)
            PressKey(KeyCode::LeftArrow);
        else
            PressKey(KeyCode::Return);
        return true;
    }
    if (Clickable(cell)) {
        Tap(cell);
        return true;
    }
    // Off this page: a swipe across most of the screen from a cell of the page shown, towards
    // the cell's page (a swipe to the left turns forward).
    const Camera* camera = Camera::main();
    const bool forward =
        camera && target->transform().position().x > camera->transform().position().x;
    for (int k = 1; k <= GameController::numberOfLevels; ++k) {
        const std::string from = GameController::LEVEL_NAME_PREFIX + std::to_string(k);
        if (!Clickable(from)) continue;
        ScriptedEvent drag;
        drag.type = ScriptedEvent::Type::Drag;
        drag.frame = Time::frameCount() + 1;
        drag.target = from;
        const float w = static_cast<float>(Screen::width());
        drag.to = {forward ? 0.05f * w : 0.95f * w, static_cast<float>(Screen::height()) * 0.5f};
        input_.Add(drag);
        Log::Debug("Campaign bot swipes the grid {} from {}", forward ? "forward" : "back", from);
        waitUntilFrame_ = Time::frameCount() + kSettleFrames * 2;
        return true;
    }
    why = "no cell of the grid's page takes a swipe";
    return false;
}

CampaignReport CampaignBot::Run(const std::function<void(const CampaignRound&)>& onRound) {
    CampaignReport report;
    report.first = first_;
    report.last = last_;
    NoteProgress();
    while (!engine_.quitRequested()) {
        engine_.RunFrame();
        inPlay_ = false;
        if (!Step(report, onRound)) break;
        if (inPlay_ && Time::time() - lastProgressTime_ > kStuckRoundSeconds) {
            report.stoppedBecause = "nothing happened for a minute in " +
                                    SceneManager::ActiveSceneName() +
                                    ": no throw went and no target scored";
            break;
        }
        if (Time::frameCount() - lastProgressFrame_ > kStuckFrames) {
            report.stoppedBecause =
                "nothing happened for a minute in " + SceneManager::ActiveSceneName();
            break;
        }
    }
    DropPlayBot();
    return report;
}

bool CampaignBot::Step(CampaignReport& report,
                       const std::function<void(const CampaignRound&)>& onRound) {
    const std::string& scene = SceneManager::ActiveSceneName();
    if (scene != lastScene_) {
        lastScene_ = scene;
        NoteProgress();
        waitUntilFrame_ = Time::frameCount() + kSettleFrames;
    }
    int level = LevelOf(scene);
    // The play bot watches a round from its first frame, as it does when the level is played
    // alone: what it has seen of a moving target decides its aim.
    if (level != 0) WatchRound(level);
    if (Time::frameCount() < waitUntilFrame_) return true;

    if (awaitingGameWon_ && scene == "GameWonScene") {
        report.reachedGameWon = true;
        report.complete = true;
        return false;
    }
    if (level == 0) {
        // Menus: the title's play button, or the cell of the first level of the run.
        // Every few starts the title asks for a rating; the bot answers later, as a player might.
        if (scene == "TitleScene" && Clickable("LaterButton")) Tap("LaterButton");
        // A device without a connection is told so on the title; the bot reads it and goes on.
        if (scene == "TitleScene" && Clickable("OkButton")) Tap("OkButton");
        if (scene == "TitleScene" && Clickable(kPlayButton)) Tap(kPlayButton);
        // A first run asks for ad consent before the title; the bot says yes, as a player might.
        if (scene == "FirstScene" && Clickable("YesButton")) Tap("YesButton");
        // On a simulated iPhone the tracking explainer comes first; the bot goes on to the prompt.
        if (scene == "FirstScene" && Clickable("NextButton")) Tap("NextButton");
        if (scene == "WorldSelectScene") {
            std::string why;
            if (!StartFromGrid(nextLevel_, why)) {
                report.stoppedBecause = why;
                return false;
            }
        }
        return true;
    }

    UIControl* ui = World::FindObjectOfType<UIControl>();
    if (!bot_ || !ui) return true;
    if (!bot_->outcome().finished) {
        inPlay_ = true;
        WatchPlay();
        return true;
    }
    // The round is over: the card counts the stars, then the end buttons come.
    if (!Active(ui->ButtonGroup_levelMode) && !Active(ui->ButtonGroup_failedLevelMode)) return true;
    if (!roundRecorded_) {
        roundRecorded_ = true;
        CampaignRound r;
        r.level = level;
        r.won = ui->onScreenCanCountWhenGameOverScreenIsShown <= 0;
        r.stars = std::max(ui->starsEarned, 0);
        r.points = bot_->outcome().points;
        r.ballsUsed = bot_->outcome().ballsUsed;
        r.aimSeed = roundSeed_;
        report.rounds.push_back(r);
        if (onRound) onRound(r);
        NoteProgress();
        // Let the stars grow and the buttons slide in before tapping.
        waitUntilFrame_ = Time::frameCount() + kSettleFrames * 4;
        return true;
    }
    const CampaignRound& r = report.rounds.back();
    if (r.won) {
        if (level >= last_ && level < GameController::numberOfLevels) {
            report.complete = true;
            return false;
        }
        if (level >= last_) {
            // The game's last level: its next button leads to the game-won screen.
            awaitingGameWon_ = true;
            if (Clickable(kNextButton)) Tap(kNextButton);
            return true;
        }
        nextLevel_ = level + 1;
        // A player cannot go past the last level the game has yet.
        if (!SceneManager::SceneExists(GameController::LEVEL_NAME_PREFIX +
                                       std::to_string(nextLevel_))) {
            report.stoppedBecause = "there is no level " + std::to_string(nextLevel_);
            return false;
        }
        if (Clickable(kNextButton)) Tap(kNextButton);
        return true;
    }
    if (roundsOfLevel_ >= kMaxRoundsPerLevel) {
        report.stoppedBecause =
            "level " + std::to_string(level) + " lost " + std::to_string(roundsOfLevel_) + " times";
        return false;
    }
    if (Clickable(kReplayButton)) Tap(kReplayButton);
    return true;
}

int RunCampaign(const AppOptions& options) {
    int first = 0, last = 0;
    if (!CampaignBot::ParseRange(options.campaign, first, last)) {
        std::fprintf(stderr,
                     "tincan: --campaign %s: expected FIRST-LAST within 1-%d (see --help)\n",
                     options.campaign.c_str(), GameController::numberOfLevels);
        return kUsageExitCode;
    }
    AppOptions o = options;
    o.headless = true;
    o.autoplay = false;  // the campaign makes a play bot for each round itself
    GameRuntime runtime(o);
    if (!runtime.ok()) return runtime.exitCode();
    if (!o.screen.empty()) ScreenArgs::ApplySize(o.screen);
    Engine& engine = runtime.engine();
    const std::string start = o.scene.empty() ? kStartScene : o.scene;
    if (!engine.LoadSceneNow(start)) {
        Log::Error("Campaign: the first scene {} did not load", start);
        return kFailureExitCode;
    }
    CampaignBot bot(engine, *runtime.scriptedInput(), first, last, o.botSeed, o.keys);
    CampaignReport report = bot.Run([](const CampaignRound& r) {
        std::printf("%s\n", r.ToJson().c_str());
        std::fflush(stdout);
    });
    std::printf("%s\n", report.SummaryJson().c_str());
    if (!report.stoppedBecause.empty()) Log::Error("Campaign stopped: {}", report.stoppedBecause);
    engine.Quit();
    return report.complete && engine.FlushTrace() ? 0 : kFailureExitCode;
}
