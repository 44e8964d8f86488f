#pragma once
// Static hub of game events and game-state names; the dialogs and the top bar call it. No game
// code registers a handler yet: the events are an extension point.
#include <functional>
#include <string>
#include <vector>

class GameObject;

/// A multicast event: handlers are called in the order they were added.
template <typename Handler>
class MulticastEvent {
public:
    /// Adds a handler; the id removes it again.
    int Add(Handler h) {
        handlers_.push_back({nextId_, std::move(h)});
        return nextId_++;
    }
    void Remove(int id) {
        std::erase_if(handlers_, [id](auto& e) { return e.first == id; });
    }
    void Clear() { handlers_.clear(); }
    std::size_t size() const { return handlers_.size(); }
    template <typename... Args>
    void Invoke(Args... args) const {
        auto copy = handlers_;  // a handler may add or remove handlers
        for (auto& [id, h] : copy) h(args...);
    }

private:
    std::vector<std::pair<int, Handler>> handlers_;
    int nextId_ = 1;
};

class GameEventManager {
public:
    using GameEvent = std::function<void()>;
    using ObjectStartedEvent = std::function<void(GameObject*)>;

    static inline MulticastEvent<GameEvent> GameStart, GameOverLost, GameOverWin, GameInitialize,
        GamePause, GameUnpause;
    static inline MulticastEvent<ObjectStartedEvent> ObjectStarted;

    static inline const std::string GameStateGenerating = "GameStateGenerating";
    static inline const std::string GameStatePlaying = "GameStatePlaying";
    static inline const std::string GameStatePaused = "GameStatePaused";
    static inline const std::string GameStateGameOverLost = "GameStateGameOverLost";
    static inline const std::string GameStateSolving = "GameStateSolving";
    static inline const std::string GameStateGameOverWin = "GameStateGameOverWin";

    static inline std::string state = GameStateGenerating;
    static inline bool dialogIsVisible = false;
    static inline float timeSinceLastClick = 0;
    static inline float timeWhenGameActionStarted = 0;

    static void TriggerGameStart();
    static void TriggerGameInitialize();
    static void TriggerGamePause();
    static void TriggerGameUnpause();
    static void TriggerGameOverLost();
    static void TriggerGameOverWin();
    static void TriggerObjectStartedEvent(GameObject* myObject);
    /// Logs the handlers of GameInitialize.
    static void ListDelegates();
    /// Removes every handler of all seven events and clears dialogIsVisible.
    static void RemoveAllDelegates();
    /// Back to the values at program start.
    static void ResetStatics();
};
