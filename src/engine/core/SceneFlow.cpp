#include "engine/core/SceneFlow.h"

#include "engine/core/Clock.h"
#include "engine/core/Engine.h"
#include "engine/core/JsonReader.h"
#include "engine/core/SceneLibrary.h"
#include "engine/core/SceneLoader.h"
#include "engine/core/WorldState.h"
#include "platform/Log.h"
#include "platform/Random.h"
#include "platform/Trace.h"

namespace {
std::uint64_t SceneSeed(std::uint64_t seed, const std::string& scene) {
    std::uint64_t h = 1469598103934665603ull;
    for (unsigned char c : scene) h = (h ^ c) * 1099511628211ull;
    return seed ^ h;
}
}  // namespace

SceneFlow& SceneFlow::Get() {
    static SceneFlow flow;
    return flow;
}

void SceneFlow::Reset() {
    activeScene.clear();
    requestedScene.clear();
    loads.clear();
    unloadedListeners.clear();
    loadFailedListeners.clear();
}

void SceneFlow::TellLoadFailed(const std::string& name) {
    if (loadFailedListeners.empty()) {
        Log::Error("Scene {} cannot be loaded; the current scene stays", name);
        return;
    }
    auto listeners = loadFailedListeners;
    for (auto& [id, l] : listeners) l(name);
}

bool SceneFlow::Build(const std::string& name, std::vector<GameObject*>& roots) {
    auto path = SceneLibrary::Get().ScenePath(name);
    if (!path) {
        Log::Error("Scene {} does not exist; the current scene stays", name);
        return false;
    }
    std::string why;
    auto text = ReadFileCapped(*path, kMaxJsonFileBytes, why);
    if (!text) {
        Log::Error("Scene file {} {}; the current scene stays", *path, why);
        return false;
    }
    auto result = SceneLoader::BuildScene(*text, *path);
    // The loader has named the file, the object and the field; what follows is the caller's.
    if (!result.ok) return false;
    roots = std::move(result.roots);
    if (Engine* e = Engine::Current())
        for (auto* s : e->subsystems()) s->SceneBuilt(roots);
    return true;
}

void SceneFlow::Replace(const std::string& name, const std::vector<GameObject*>& roots) {
    WorldState& w = *WorldState::Current();
    std::string old = activeScene;
    if (Engine* e = Engine::Current())
        for (auto* s : e->subsystems()) s->SceneUnloading();
    w.UnloadSceneObjects();
    if (Engine* e = Engine::Current())
        for (auto* s : e->subsystems()) s->SceneUnloaded();
    if (!old.empty()) {
        Trace::Event("scene unloaded", {{"scene", old}});
        auto listeners = unloadedListeners;
        for (auto& [id, l] : listeners) l(old);
    }
    activeScene = name;
    Clock::Get().levelStartGameTime = Clock::Get().gameTime;
    // The new scene's physics counts its steps from its own first frame: a part of a step left
    // over from the scene before would move each of its steps to another frame, so a level
    // would not play the same after another as it does first.
    Clock::Get().physicsAccumulator = 0;
    // Nor may the scene before leave its time scale (a level's 1.5, a pause's 0) or its place
    // in the random stream (camera shakes draw from it, and move what the camera sees): each
    // scene starts at the scale of program start and with a stream of its own.
    Clock::Get().timeScale = 1;
    if (Engine* e = Engine::Current()) Random::Seed(SceneSeed(e->config().seed, name));
    Trace::Event("scene loaded",
                 {{"scene", name}, {"objects", static_cast<long long>(roots.size())}});
    Log::Info("Scene {} loaded", name);
    w.Adopt(roots);
}

bool SceneFlow::LoadNow(const std::string& name) {
    std::vector<GameObject*> roots;
    if (!Build(name, roots)) return false;
    Replace(name, roots);
    return true;
}

bool SceneFlow::LoadFromText(const std::string& text, const std::string& name,
                             const std::string& label) {
    auto result = SceneLoader::BuildScene(text, label);
    if (!result.ok) return false;
    if (Engine* e = Engine::Current())
        for (auto* s : e->subsystems()) s->SceneBuilt(result.roots);
    Replace(name, result.roots);
    return true;
}

void SceneFlow::EndOfFrame() {
    if (!requestedScene.empty()) {
        std::string name = std::move(requestedScene);
        requestedScene.clear();
        if (!LoadNow(name)) TellLoadFailed(name);
    }
    // A background load builds its objects one frame after it was asked for, then holds at
    // 0.9 until activation is allowed, and completes at the end of that frame.
    for (std::size_t i = 0; i < loads.size(); ++i) {
        auto op = loads[i];
        if (op->done_) continue;
        if (!op->built_) {
            if (op->framesWaited_++ == 0) {
                op->progress_ = 0.3f;
                continue;
            }
            if (!Build(op->name_, op->roots_)) {
                op->failed_ = true;
                op->done_ = true;
                TellLoadFailed(op->name_);
                continue;
            }
            op->built_ = true;
            op->progress_ = 0.9f;
        }
        if (op->allow_) {
            // The renderer may still be readying the scene's textures and programs: a few
            // frames more on the loading screen rather than one long frame in the scene.
            constexpr int kMostFramesToShow = 30;
            bool ready = true;
            if (Engine* e = Engine::Current())
                for (auto* s : e->subsystems()) ready = ready && s->ReadyToShow();
            if (!ready && op->framesWaitedToShow_++ < kMostFramesToShow) continue;
            op->progress_ = 1.0f;
            op->done_ = true;
            auto roots = std::move(op->roots_);
            op->roots_.clear();
            Replace(op->name_, roots);
        }
    }
    std::erase_if(loads, [](auto& op) { return op->done_; });
}

// Static facade.
bool SceneManager::LoadScene(std::string_view name) {
    if (!SceneLibrary::Get().HasScene(name)) {
        Log::Error("Scene {} does not exist; the current scene stays", name);
        return false;
    }
    // A later request in the same frame overwrites an earlier one. The true returned means that
    // the name exists, not that the scene will build.
    SceneFlow::Get().requestedScene = std::string(name);
    return true;
}

std::shared_ptr<AsyncLoad> SceneManager::LoadSceneAsync(std::string_view name) {
    if (!SceneLibrary::Get().HasScene(name)) {
        Log::Error("Scene {} does not exist; the current scene stays", name);
        return nullptr;
    }
    auto op = std::make_shared<SceneLoadOperation>(std::string(name));
    SceneFlow::Get().loads.push_back(op);
    return op;
}

const std::string& SceneManager::ActiveSceneName() {
    return SceneFlow::Get().activeScene;
}
bool SceneManager::SceneExists(std::string_view name) {
    return SceneLibrary::Get().HasScene(name);
}
std::vector<std::string> SceneManager::SceneNames() {
    return SceneLibrary::Get().SceneNames();
}

int SceneManager::AddSceneUnloadedListener(UnloadedListener listener) {
    auto& f = SceneFlow::Get();
    f.unloadedListeners.emplace_back(f.nextListenerId, std::move(listener));
    return f.nextListenerId++;
}

void SceneManager::RemoveSceneUnloadedListener(int id) {
    std::erase_if(SceneFlow::Get().unloadedListeners, [id](auto& p) { return p.first == id; });
}

int SceneManager::AddSceneLoadFailedListener(UnloadedListener listener) {
    auto& f = SceneFlow::Get();
    f.loadFailedListeners.emplace_back(f.nextListenerId, std::move(listener));
    return f.nextListenerId++;
}

void SceneManager::RemoveSceneLoadFailedListener(int id) {
    std::erase_if(SceneFlow::Get().loadFailedListeners, [id](auto& p) { return p.first == id; });
}

// Null counts as loaded, so the result of a refused LoadSceneAsync can be passed straight in. A
// failed load is done as well, so the wait ends and the routine has to ask failed() itself.
routine_detail::WaitAwaiter WaitForLoad(std::shared_ptr<AsyncLoad> load) {
    return WaitUntil([load] { return !load || load->isDone(); });
}
