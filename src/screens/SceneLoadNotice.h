#pragma once
// What the game does when a scene it is sent to cannot be loaded (a damaged file, or one the
// install lost): the player is brought back to the title, which tells them in a small notice
// (made from the template "SceneLoadNotice"; OK or the back key closes it), instead of staying
// on the loading screen for good. When the title itself cannot be loaded there is nowhere to go back to: the
// run ends, saying so in one line.
#include <string>

#include "consent/DialogAspectFitting.h"
#include "platform/Component.h"
#include "platform/ModalStack.h"
#include "platform/ObjectRef.h"
#include "platform/TypeRegistry.h"

class CanvasScaler;
class GameObject;

class SceneLoadNotice : public Component, public KeyHandler {
public:
    /// Starts listening for scenes that fail to load; once for each engine, before any scene.
    static void Install();
    /// What to do about a scene that failed to load.
    static void OnSceneLoadFailed(const std::string& sceneName);
    /// What to do about a scene the player was sent to that has no file (not the title).
    static void OnSceneMissing(const std::string& sceneName);
    /// The title, as it opens: shows the notice when a scene failed since it last did.
    static void ShowIfPending();
    /// The scene that failed and that the notice is still to tell of ("": none).
    static std::string pendingScene;
    /// The notice up (on the modal stack), or nullptr.
    static SceneLoadNotice* instance();
    static void ResetStatics();

    ComponentRef<CanvasScaler> canvasScaler;
    DialogAspectFitting fitting;

    void OnCreate() override;
    void OnFrame() override;
    void OnDestroy() override;
    void Close();
    void HandleCanvasButtonClick(GameObject* button);
    /// The back key closes the notice, as its button does.
    bool HandleBackKey() override;
    static void Describe(TypeBuilder<SceneLoadNotice>& t);

private:
    static void BackToTitle(const std::string& sceneName);
    bool traced_ = false;
    void TraceHidden();
};
