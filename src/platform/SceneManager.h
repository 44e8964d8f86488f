#pragma once
// Scenes by name: replace the scene, load one in the background, hear when one is unloaded.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Routine.h"

/// A scene loading in the background. Progress holds at 0.9 until activation is allowed.
class AsyncLoad {
public:
    virtual ~AsyncLoad() = default;
    virtual float progress() const = 0;
    virtual bool isDone() const = 0;
    /// False when the scene could not be loaded (the current scene stays).
    virtual bool failed() const = 0;
    virtual bool allowSceneActivation() const = 0;
    virtual void SetAllowSceneActivation(bool allow) = 0;
    virtual const std::string& sceneName() const = 0;
};

class SceneManager {
public:
    /// Replaces the current scene at the end of this frame; false (and a log line) when name
    /// is not a scene.
    static bool LoadScene(std::string_view name);
    /// Starts loading a scene in the background; nullptr (and a log line) when name is not one.
    static std::shared_ptr<AsyncLoad> LoadSceneAsync(std::string_view name);
    /// Name of the loaded scene.
    static const std::string& ActiveSceneName();
    static bool SceneExists(std::string_view name);
    static std::vector<std::string> SceneNames();

    using UnloadedListener = std::function<void(const std::string& sceneName)>;
    static int AddSceneUnloadedListener(UnloadedListener listener);
    static void RemoveSceneUnloadedListener(int id);
    /// Hears of a scene the game asked for (LoadScene or LoadSceneAsync) that exists but could
    /// not be loaded, at the end of the frame its load failed in; the current scene stays.
    static int AddSceneLoadFailedListener(UnloadedListener listener);
    static void RemoveSceneLoadFailedListener(int id);
};

/// Waits until a background load is done (or has failed).
routine_detail::WaitAwaiter WaitForLoad(std::shared_ptr<AsyncLoad> load);
