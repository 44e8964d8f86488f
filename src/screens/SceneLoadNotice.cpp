/*
 * Carries the name of a scene that failed to load over to the title screen and tells the player
 * there. BackToTitle keeps the name in a static, since no notice exists yet, and loads the title;
 * ShowIfPending then builds the notice, pushes it on the modal stack and clears the name. Close
 * and OnDestroy both take it off the stack again.
 */
#include "screens/SceneLoadNotice.h"

#include "platform/Canvas.h"
#include "platform/CanvasScaler.h"
#include "platform/Device.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/SceneManager.h"
#include "platform/Trace.h"
#include "platform/World.h"

std::string SceneLoadNotice::pendingScene;

namespace {
constexpr const char* kTitleScene = "TitleScene";
constexpr const char* kDialogName = "SceneLoadNotice";
}  // namespace

void SceneLoadNotice::ResetStatics() {
    pendingScene.clear();
}

SceneLoadNotice* SceneLoadNotice::instance() {
    // The stack is the only record of an open notice, so one that has not been pushed yet is not
    // found.
    for (GameObject* dialog : ModalStack::Dialogs())
        if (auto* notice = dialog->GetComponent<SceneLoadNotice>()) return notice;
    return nullptr;
}

void SceneLoadNotice::Install() {
    SceneManager::AddSceneLoadFailedListener(&SceneLoadNotice::OnSceneLoadFailed);
}

void SceneLoadNotice::OnSceneLoadFailed(const std::string& sceneName) {
    // The title must not go through BackToTitle, which would load the same failing scene again.
    if (sceneName == kTitleScene) {
        Log::Error("The title scene cannot be loaded; the game cannot go on");
        Device::QuitAsFailed();
        return;
    }
    Log::Error("Scene {} cannot be loaded; back to the title", sceneName);
    BackToTitle(sceneName);
}

void SceneLoadNotice::OnSceneMissing(const std::string& sceneName) {
    Log::Error("Scene {} is not part of the game (no file); back to the title", sceneName);
    BackToTitle(sceneName);
}

void SceneLoadNotice::BackToTitle(const std::string& sceneName) {
    pendingScene = sceneName;
    SceneManager::LoadScene(kTitleScene);
}

void SceneLoadNotice::ShowIfPending() {
    if (pendingScene.empty() || instance()) return;
    auto* controller = World::InstantiateTemplate<SceneLoadNotice>("SceneLoadNotice");
    // When the template gives nothing, pendingScene stays set and the next call tries again.
    if (!controller) return;
    GameObject* notice = &controller->gameObject();
    ModalOptions front;
    if (const auto* canvas = notice->GetComponent<Canvas>()) front.drawOrder = canvas->sortingOrder;
    ModalStack::Push(*notice, controller, front);
    // Cleared only after the notice is made, because OnCreate writes the name to the log.
    pendingScene.clear();
}

void SceneLoadNotice::OnCreate() {
    if (!canvasScaler) canvasScaler = GetComponent<CanvasScaler>();
    fitting.lastScreenWidth = 0;
    fitting.lastScreenHeight = 0;
    Log::Info("SceneLoadNotice: shown for {}", pendingScene);
    Trace::Event("dialog shown", {{"dialog", std::string(kDialogName)}});
    traced_ = true;
}

void SceneLoadNotice::OnFrame() {
    // Only the notice found on the stack fits itself to the screen.
    if (instance() == this) fitting.Step(canvasScaler.Get());
}

void SceneLoadNotice::TraceHidden() {
    // Close traces and then destroys, which leads to OnDestroy; the flag keeps that to one hidden
    // event for each shown one.
    if (!traced_) return;
    traced_ = false;
    Trace::Event("dialog hidden", {{"dialog", std::string(kDialogName)}});
}

void SceneLoadNotice::Close() {
    ModalStack::Remove(gameObject());
    TraceHidden();
    World::Destroy(&gameObject());
}

void SceneLoadNotice::OnDestroy() {
    ModalStack::Remove(gameObject());
    TraceHidden();
}

bool SceneLoadNotice::HandleBackKey() {
    Close();
    return true;
}

void SceneLoadNotice::HandleCanvasButtonClick(GameObject* button) {
    if (button && button->name() == "OkButton") Close();
}

void SceneLoadNotice::Describe(TypeBuilder<SceneLoadNotice>& t) {
    t.call("Close", &SceneLoadNotice::Close)
        .call("HandleCanvasButtonClick", &SceneLoadNotice::HandleCanvasButtonClick);
}
