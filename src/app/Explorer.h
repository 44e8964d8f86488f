#pragma once
// The explorer: walks every screen a player can reach from the start, breadth first. In each
// state (scene, visible dialog and the buttons one can press there) it presses every button and
// the back key through the scripted pointer and key path, one action per run of the game: each
// run starts the game afresh from the same saved state and replays the actions that reached
// the state. It prints one JSON line per state and a summary line.
//
// With --keys it walks by keys alone (the arrows, Return and Escape; no pointer event), where a
// state is also where the key focus rests and whether its ring shows, and it walks the pointer
// way too: a screen the pointer reaches and the keys do not is "keyless".
#include <cstdint>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "app/AppOptions.h"

class GameRuntime;

struct ExplorerAction {
    /// A button's object path, or "key:" and a key's name ("key:Escape" is the back key).
    std::string target;
    bool operator==(const ExplorerAction&) const = default;
};

struct ExplorerState {
    int id = 0;
    std::string scene;
    std::string dialog;
    /// Paths of the objects a press reaches, sorted.
    std::vector<std::string> buttons;
    std::vector<ExplorerAction> path;
    /// Entered a level or left the app: not walked further.
    bool leaf = false;
    /// A round is in play with nothing in front of it: the play bot can finish it.
    bool canPlayRound = false;
    /// Walked by keys: the key focus's object path and whether its ring shows.
    bool byKeys = false;
    std::string focus;
    bool ring = false;
    /// The screen the state shows (scene, dialog, what a press reaches); the key walk's states
    /// add the focus to it.
    std::string screenKey() const;
    std::string key() const;
};

struct ExplorerEdge {
    int from = 0;
    int to = 0;
    ExplorerAction action;
};

struct ExplorerReport {
    std::vector<ExplorerState> states;
    std::vector<ExplorerEdge> edges;
    std::vector<std::string> errors;
    /// Every scene loaded on the way, sorted.
    std::vector<std::string> scenes;
    /// States from which nothing leads back to the title.
    std::vector<int> deadEnds;
    /// Walked by keys: the screens the pointer walk reached that the keys did not.
    std::vector<ExplorerState> keyless;
    bool byKeys = false;
    int pointerStates = 0;
    int clicks = 0;
    /// Not 0 when the game could not start as asked (an unknown scene, say): the walk did not
    /// happen, and this is the run's exit code.
    int startFailure = 0;
    /// The summary line.
    std::string SummaryJson() const;
    /// One line per state.
    std::string StateJson(const ExplorerState& s) const;
};

class Explorer {
public:
    /// options: the data dir to start every run from, the seed, the content folder.
    explicit Explorer(AppOptions options);
    /// Walks every state reachable from the first scene (by keys too with options.keys); lines
    /// are printed as states are found when print is set.
    ExplorerReport Run(const std::function<void(const std::string&)>& print = {});

    /// Scenes where the walk stops: the levels (until their screens offer a way back).
    static bool IsLeafScene(const std::string& scene);
    /// Whether this walk stops at the scene: started in a level, every other scene.
    bool IsLeaf(const std::string& scene) const;

private:
    /// One breadth-first walk, by presses and the back key, or by keys alone.
    ExplorerReport Walk(bool byKeys, const std::function<void(const std::string&)>& print);
    struct Observation {
        ExplorerState state;
        std::vector<std::string> errors;
        bool quit = false;
        int startFailure = 0;
    };
    /// A fresh game from the saved state, after the actions; what it shows then.
    Observation Replay(const std::vector<ExplorerAction>& actions);
    AppOptions options_;
    std::string runDir_;
    std::set<std::string> scenesSeen_;
    /// Started in a level scene (--scene level-N): its in-game screens are walked.
    bool walkedLevel_ = false;
    int runs_ = 0;
};

/// tincan --explore: runs the walk and prints the lines; exit code 0 when nothing went wrong.
int RunExplorer(const AppOptions& options);
