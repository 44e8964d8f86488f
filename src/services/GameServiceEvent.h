#pragma once
// An event without arguments for the games-service front. A listener is known by a key (its
// owner), so adding it again replaces it instead of hearing the event twice.
#include <algorithm>
#include <functional>
#include <utility>
#include <vector>

class GameServiceEvent {
public:
    using Handler = std::function<void()>;
    void Add(const void* key, Handler handler) {
        Remove(key);
        handlers_.emplace_back(key, std::move(handler));
    }
    void Remove(const void* key) {
        std::erase_if(handlers_, [key](const auto& h) { return h.first == key; });
    }
    void Invoke() const {
        auto copy = handlers_;  // a listener may leave while it is told
        for (auto& [key, h] : copy) h();
    }
    std::size_t size() const { return handlers_.size(); }

private:
    std::vector<std::pair<const void*, Handler>> handlers_;
};

using GameServiceManagerEvent = GameServiceEvent;
