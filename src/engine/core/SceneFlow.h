#pragma once
// Scene replacement and background loads, carried out by the engine at the end of a frame.
#include <memory>
#include <string>
#include <vector>

#include "platform/SceneManager.h"

class GameObject;

class SceneLoadOperation : public AsyncLoad {
public:
    explicit SceneLoadOperation(std::string name) : name_(std::move(name)) {}
    float progress() const override { return progress_; }
    bool isDone() const override { return done_; }
    bool failed() const override { return failed_; }
    bool allowSceneActivation() const override { return allow_; }
    void SetAllowSceneActivation(bool allow) override { allow_ = allow; }
    const std::string& sceneName() const override { return name_; }

    std::string name_;
    float progress_ = 0;
    bool done_ = false;
    bool failed_ = false;
    bool allow_ = true;
    bool built_ = false;
    int framesWaited_ = 0;
    int framesWaitedToShow_ = 0;
    std::vector<GameObject*> roots_;
};

class SceneFlow {
public:
    static SceneFlow& Get();
    /// Carried out at the end of the frame: a requested replacement, then background loads.
    void EndOfFrame();
    /// Builds the named scene now and replaces the current one; false when it cannot.
    bool LoadNow(const std::string& name);
    bool LoadFromText(const std::string& text, const std::string& name, const std::string& label);
    void Reset();

    std::string activeScene;
    std::string requestedScene;
    std::vector<std::shared_ptr<SceneLoadOperation>> loads;
    std::vector<std::pair<int, SceneManager::UnloadedListener>> unloadedListeners;
    std::vector<std::pair<int, SceneManager::UnloadedListener>> loadFailedListeners;
    int nextListenerId = 1;

private:
    bool Build(const std::string& name, std::vector<GameObject*>& roots);
    void TellLoadFailed(const std::string& name);
    void Replace(const std::string& name, const std::vector<GameObject*>& roots);
};
