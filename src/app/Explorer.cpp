#include "app/Explorer.h"

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <deque>
#include <filesystem>
#include <set>
#include <system_error>

#include <nlohmann/json.hpp>

#include "app/GameRuntime.h"
#include "app/PlayBot.h"
#include "app/StartScene.h"
#include "engine/core/Engine.h"
#include "engine/core/Scheduler.h"
#include "engine/core/WorldState.h"
#include "engine/input/KeyNames.h"
#include "engine/input/ScriptedInput.h"
#include "engine/input/ScriptedTarget.h"
#include "engine/scene/ScreenArgs.h"
#include "gameplay/GameController.h"
#include "gameplay/UIControl.h"
#include "platform/Camera.h"
#include "platform/CanvasButton.h"
#include "platform/Collider.h"
#include "platform/FocusOwner.h"
#include "platform/Log.h"
#include "platform/ModalStack.h"
#include "platform/SceneManager.h"
#include "platform/Screen.h"
#include "platform/Time.h"
#include "platform/Trace.h"
#include "platform/Tween.h"
#include "platform/World.h"
#include "widgets/GenericButton.h"

namespace fs = std::filesystem;

namespace {
const char* kBackKey = "key:Escape";
// What a player with only a remote can do: the four moves, Return and the back key.
const char* const kKeyActions[] = {"key:LeftArrow", "key:RightArrow", "key:UpArrow",
                                   "key:DownArrow", "key:Return",     "key:Escape"};
// Plays the rest of the round with the play bot: the way a player gets to the end card.
const char* kPlayRound = "bot:play the round";
const char* kQuitState = "(left the app)";
// A screen counts as settled once nothing on it has changed for this many frames and no tween
// or scheduled call is pending; the cap keeps an endless animation from stalling the walk.
constexpr int kQuietFrames = 20;
constexpr int kMaxSettleFrames = 900;
constexpr std::size_t kMaxStates = 300;

/// Whether some camera that draws the object sees its centre on the screen: a cheap test that
/// spares the full one for the many objects off screen (the grid's other pages).
bool OnScreen(const GameObject& o, const Collider& collider, const std::vector<Camera*>& cameras) {
    const float w = static_cast<float>(Screen::width()), h = static_cast<float>(Screen::height());
    for (Camera* cam : cameras) {
        if (!(cam->cullingMask & (1 << o.layer()))) continue;
        const Vector3 p = cam->WorldToScreenPoint(collider.bounds().center);
        if (p.z > 0 && p.x >= 0 && p.y >= 0 && p.x < w && p.y < h) return true;
    }
    return false;
}

/// In a level the cans, the floor and the walls take presses too; only its buttons count.
bool InLevel() {
    return World::FindObjectOfType<UIControl>() != nullptr;
}

/// Objects a press would reach (buttons with colliders, canvas buttons), by path.
std::vector<std::string> Pressable() {
    const bool buttonsOnly = InLevel();
    std::set<std::string> out;
    const std::vector<Camera*> cameras = Camera::allCameras();
    for (GameObject* o : World::AllObjects()) {
        if (!o->activeInHierarchy()) continue;
        if (buttonsOnly && !o->GetComponent<GenericButton>()) continue;
        const Collider* collider = o->GetComponent<Collider>();
        const bool pressable =
            (collider && collider->isActiveAndEnabled() && OnScreen(*o, *collider, cameras)) ||
            o->GetComponent<CanvasButton>();
        if (!pressable) continue;
        std::string path = o->path();
        if (ScriptedTarget::Resolve(path).clickable) out.insert(std::move(path));
    }
    return {out.begin(), out.end()};
}

/// The dialog in front of the screen by object name ("" when none); in a level the boards of
/// the in-game screen are dialogs too.
std::string VisibleDialogName() {
    const GameObject* front = ModalStack::Front();
    return front ? front->name() : "";
}

/// A round in play with nothing in front of it: the play bot may finish it.
bool RoundInPlay() {
    const GameController* round = World::FindObjectOfType<GameController>();
    return round && !round->hasShownEndGameScreen && !GameController::GamePaused &&
           VisibleDialogName().empty();
}

/// The play bot throws until the round is over and the end card is up.
bool PlayRound(Engine& engine, ScriptedInput& input) {
    PlayBot bot(engine, input);
    engine.AddSubsystem(&bot);
    // a few minutes of game time are far more than any round takes
    for (int i = 0; i < 60 * 60 * 5 && !bot.outcome().finished && !engine.quitRequested(); ++i)
        engine.RunFrame();
    engine.RemoveSubsystem(&bot);
    return bot.outcome().finished;
}

/// Something is still to happen by itself: a scheduled call, a routine, a tween that ends.
bool Busy(Engine& engine) {
    Scheduler& s = engine.world().scheduler();
    // A round in play always has calls pending (the next ball, the periodic target check):
    // there only motion that ends counts.
    if (!InLevel() && (s.pendingCount() > 0 || s.routineCount() > 0)) return true;
    for (Tween* t : World::FindObjectsOfType<Tween>())
        if (t->settings.loop == TweenLoop::none) return true;
    return false;
}

/// Runs frames until the screen is quiet (or the app has quit). The screen is looked at every
/// few frames only: finding what a press reaches costs more than a frame of a menu.
void Settle(Engine& engine, const std::function<bool(const std::string&)>& isLeaf) {
    constexpr int kLookEvery = 10;
    std::string scene = SceneManager::ActiveSceneName();
    std::vector<std::string> buttons = Pressable();
    bool changed = false;
    int quiet = 0;
    for (int i = 1; i <= kMaxSettleFrames && !engine.quitRequested(); ++i) {
        engine.RunFrame();
        if (isLeaf(SceneManager::ActiveSceneName())) return;
        if (SceneManager::ActiveSceneName() != scene) {
            scene = SceneManager::ActiveSceneName();
            changed = true;
        }
        if (i % kLookEvery != 0) continue;
        std::vector<std::string> now = Pressable();
        changed = changed || now != buttons;
        buttons = std::move(now);
        quiet = !changed && !Busy(engine) ? quiet + kLookEvery : 0;
        changed = false;
        if (quiet >= kQuietFrames) return;
    }
}

/// A click on the object, or a press of the back key, through the scripted input.
bool Perform(Engine& engine, ScriptedInput& input, const ExplorerAction& a) {
    ScriptedEvent e;
    e.frame = Time::frameCount() + 1;
    if (a.target == kPlayRound) {
        if (!RoundInPlay()) return false;
        return PlayRound(engine, input);
    }
    if (a.target.rfind("key:", 0) == 0) {
        e.type = ScriptedEvent::Type::KeyDown;
        e.key = KeyFromName(std::string_view(a.target).substr(4));
        if (e.key == KeyCode::None) return false;
        input.Add(e);
        e.type = ScriptedEvent::Type::KeyUp;
        e.frame += 2;
        input.Add(e);
    } else {
        if (!ScriptedTarget::Resolve(a.target).clickable) return false;
        e.type = ScriptedEvent::Type::Click;
        e.target = a.target;
        input.Add(e);
    }
    engine.RunFrames(3);
    return true;
}
}  // namespace

std::string ExplorerState::screenKey() const {
    if (leaf) return scene;
    std::string k = scene + "|" + dialog;
    for (const auto& b : buttons) k += "|" + b;
    return k;
}

std::string ExplorerState::key() const {
    if (leaf || !byKeys) return screenKey();
    return screenKey() + "|focus=" + focus + (ring ? "|ring" : "");
}

bool Explorer::IsLeafScene(const std::string& scene) {
    return scene.rfind("level-", 0) == 0 || scene == "casualMode" || scene == kQuitState;
}

bool Explorer::IsLeaf(const std::string& scene) const {
    // A walk that starts in a level walks that level's screens; wherever they lead (past the
    // loading screen) ends it.
    if (walkedLevel_) return scene != options_.scene && scene != "LoadingScene";
    return IsLeafScene(scene);
}

Explorer::Explorer(AppOptions options) : options_(std::move(options)) {
    walkedLevel_ = IsLeafScene(options_.scene) && !options_.scene.empty();
    runDir_ = (fs::temp_directory_path() / ("tincan-explore-" + std::to_string(getpid()))).string();
}

Explorer::Observation Explorer::Replay(const std::vector<ExplorerAction>& actions) {
    Observation obs;
    std::error_code ec;
    fs::remove_all(runDir_, ec);
    fs::create_directories(runDir_, ec);
    if (!options_.dataDir.empty() && fs::is_directory(options_.dataDir))
        fs::copy(options_.dataDir, runDir_, fs::copy_options::recursive, ec);
    if (ec) obs.errors.push_back("cannot copy the saved state: " + ec.message());

    int logId = Log::AddListener([&obs](LogLevel level, std::string_view line) {
        if (level == LogLevel::Error) obs.errors.emplace_back(line);
    });
    int traceId = Trace::AddListener([this](const TraceEvent& e) {
        if (e.type == "scene loaded") scenesSeen_.insert(e.Get("scene"));
    });
    {
        AppOptions o = options_;
        o.headless = true;
        o.dataDir = runDir_;
        o.inputFile.clear();
        o.traceFile.clear();
        o.autoplay = false;
        GameRuntime runtime(o);
        if (!runtime.ok()) {
            // The reason is logged; the same options would fail every run alike.
            obs.startFailure = runtime.exitCode();
            Log::RemoveListener(logId);
            Trace::RemoveListener(traceId);
            fs::remove_all(runDir_, ec);
            return obs;
        }
        ScreenArgs::ApplySize(o.screen.empty() ? "540x1170" : o.screen);
        Engine& engine = runtime.engine();
        ++runs_;
        const std::string first = o.scene.empty() ? kStartScene : o.scene;
        if (!engine.LoadSceneNow(first)) obs.errors.push_back("the first scene did not load");
        auto isLeaf = [this](const std::string& scene) { return IsLeaf(scene); };
        Settle(engine, isLeaf);
        for (const ExplorerAction& a : actions) {
            if (engine.quitRequested() || IsLeaf(SceneManager::ActiveSceneName())) break;
            if (!Perform(engine, *runtime.scriptedInput(), a)) {
                obs.errors.push_back("replay lost its way: " + a.target + " cannot be pressed in " +
                                     SceneManager::ActiveSceneName());
                break;
            }
            Settle(engine, isLeaf);
        }
        obs.quit = engine.quitRequested();
        obs.state.scene = obs.quit ? kQuitState : SceneManager::ActiveSceneName();
        obs.state.leaf = IsLeaf(obs.state.scene);
        if (!obs.state.leaf) {
            obs.state.dialog = VisibleDialogName();
            obs.state.buttons = Pressable();
            obs.state.canPlayRound = RoundInPlay();
            if (const GameObject* f = FocusOwner::FocusedObject()) obs.state.focus = f->path();
            obs.state.ring = FocusOwner::RingShown();
        }
        engine.Quit();
    }
    Log::RemoveListener(logId);
    Trace::RemoveListener(traceId);
    fs::remove_all(runDir_, ec);
    return obs;
}

ExplorerReport Explorer::Run(const std::function<void(const std::string&)>& print) {
    if (!options_.keys) return Walk(false, print);
    const ExplorerReport pointer = Walk(false, {});
    ExplorerReport report = Walk(true, print);
    report.pointerStates = static_cast<int>(pointer.states.size());
    if (pointer.startFailure != 0) report.startFailure = pointer.startFailure;
    std::set<std::string> byKeys;
    for (const ExplorerState& s : report.states) byKeys.insert(s.screenKey());
    for (const ExplorerState& s : pointer.states)
        if (!byKeys.count(s.screenKey())) report.keyless.push_back(s);
    for (const std::string& e : pointer.errors)
        if (std::find(report.errors.begin(), report.errors.end(), e) == report.errors.end())
            report.errors.push_back("pointer walk: " + e);
    return report;
}

ExplorerReport Explorer::Walk(bool byKeys, const std::function<void(const std::string&)>& print) {
    ExplorerReport report;
    report.byKeys = byKeys;
    scenesSeen_.clear();
    std::map<std::string, int> byKey;
    std::set<std::string> errorsSeen;
    auto noteErrors = [&](const Observation& o, const std::string& where) {
        for (const auto& e : o.errors)
            if (errorsSeen.insert(where + ": " + e).second)
                report.errors.push_back(where + ": " + e);
    };
    auto admit = [&](Observation& o, std::vector<ExplorerAction> path) {
        o.state.byKeys = byKeys;
        auto it = byKey.find(o.state.key());
        if (it != byKey.end()) return it->second;
        o.state.id = static_cast<int>(report.states.size());
        o.state.path = std::move(path);
        byKey[o.state.key()] = o.state.id;
        report.states.push_back(o.state);
        if (print) print(report.StateJson(report.states.back()));
        return o.state.id;
    };

    Observation start = Replay({});
    if (start.startFailure != 0) {
        report.startFailure = start.startFailure;
        return report;
    }
    noteErrors(start, "start");
    admit(start, {});
    std::deque<int> queue{0};
    while (!queue.empty() && report.states.size() < kMaxStates) {
        const ExplorerState state = report.states[static_cast<std::size_t>(queue.front())];
        queue.pop_front();
        if (state.leaf) continue;
        std::vector<ExplorerAction> actions;
        if (byKeys) {
            for (const char* key : kKeyActions) actions.push_back({key});
        } else {
            for (const auto& b : state.buttons) actions.push_back({b});
            actions.push_back({kBackKey});
        }
        if (state.canPlayRound) actions.push_back({kPlayRound});
        for (const ExplorerAction& a : actions) {
            std::vector<ExplorerAction> path = state.path;
            path.push_back(a);
            Observation o = Replay(path);
            ++report.clicks;
            noteErrors(o, "state " + std::to_string(state.id) + " " + a.target);
            std::size_t before = report.states.size();
            int to = admit(o, path);
            report.edges.push_back({state.id, to, a});
            if (report.states.size() > before) queue.push_back(to);
        }
    }

    // A state is fine when the title can be reached from it (the start, in a walk that never
    // meets the title), or the player can leave the app from it; levels end the walk on purpose.
    std::set<int> reaches;
    for (const auto& s : report.states)
        if (s.scene == "TitleScene" || s.scene == kQuitState) reaches.insert(s.id);
    // (By keys the start is its screen, wherever the focus rests on it.)
    if (std::none_of(report.states.begin(), report.states.end(),
                     [](const ExplorerState& s) { return s.scene == "TitleScene"; }))
        for (const auto& s : report.states)
            if (s.screenKey() == report.states.front().screenKey()) reaches.insert(s.id);
    for (bool grew = true; grew;) {
        grew = false;
        for (const auto& e : report.edges)
            if (reaches.count(e.to) && reaches.insert(e.from).second) grew = true;
    }
    for (const auto& s : report.states)
        if (!s.leaf && !reaches.count(s.id)) report.deadEnds.push_back(s.id);
    report.scenes.assign(scenesSeen_.begin(), scenesSeen_.end());
    return report;
}

std::string ExplorerReport::StateJson(const ExplorerState& s) const {
    nlohmann::json j;
    j["state"] = s.id;
    j["scene"] = s.scene;
    j["dialog"] = s.dialog;
    j["buttons"] = s.buttons;
    nlohmann::json via = nlohmann::json::array();
    for (const auto& a : s.path) via.push_back(a.target);
    j["via"] = via;
    j["leaf"] = s.leaf;
    if (s.byKeys && !s.leaf) {
        j["focus"] = s.focus;
        j["ring"] = s.ring;
    }
    return j.dump();
}

std::string ExplorerReport::SummaryJson() const {
    nlohmann::json j;
    j["states"] = states.size();
    j["scenes"] = scenes;
    j["clicks"] = clicks;
    j["errors"] = errors.size();
    j["deadEnds"] = deadEnds.size();
    j["errorLines"] = errors;
    j["deadEndStates"] = deadEnds;
    if (byKeys) {
        j["keys"] = true;
        j["pointerStates"] = pointerStates;
        j["keyless"] = keyless.size();
        nlohmann::json list = nlohmann::json::array();
        for (const ExplorerState& s : keyless) {
            nlohmann::json via = nlohmann::json::array();
            for (const auto& a : s.path) via.push_back(a.target);
            list.push_back({{"scene", s.scene}, {"dialog", s.dialog}, {"via", via}});
        }
        j["keylessStates"] = list;
    }
    return j.dump();
}

int RunExplorer(const AppOptions& options) {
    Explorer explorer(options);
    ExplorerReport report = explorer.Run([](const std::string& line) {
        std::printf("%s\n", line.c_str());
        std::fflush(stdout);
    });
    if (report.startFailure != 0) return report.startFailure;
    std::printf("%s\n", report.SummaryJson().c_str());
    return report.errors.empty() && report.deadEnds.empty() && report.keyless.empty() ? 0 : 1;
}
