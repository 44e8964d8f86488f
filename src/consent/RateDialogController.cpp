/*
 * Runs one rate prompt from template to destruction. CreateInstance makes the object, OnStart
 * shows it if alwaysShow is set, and the three buttons and the back key all end in Answer, which
 * broadcasts the choice and then starts the close. Closing has two stages: InitiateSelfDestruct
 * hides the page and leaves the modal stack at once, and SelfDestruct destroys the object after a
 * delay. The flag shown_ pairs a "dialog shown" trace with one "dialog hidden", whether
 * SelfDestruct or OnDestroy comes first.
 */
#include "consent/RateDialogController.h"

#include "consent/AnimatorSwitch.h"
#include "consent/RateDialog.h"
#include "platform/Animator.h"
#include "platform/Canvas.h"
#include "platform/CanvasScaler.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Trace.h"
#include "platform/Transform.h"
#include "platform/World.h"

namespace {
// Counted from the start of closing; a page that takes longer to hide is cut off.
constexpr float kCloseDelaySeconds = 0.5f;
constexpr const char* kDialogName = "RateDialogController";
}  // namespace

// Asks the modal stack, not the scene, so a dialog that is already closing counts as gone although
// its object lives on for another half second.
bool RateDialogController::isVisible() {
    for (GameObject* dialog : ModalStack::Dialogs())
        if (dialog->GetComponent<RateDialogController>()) return true;
    return false;
}

void RateDialogController::CreateInstance(bool alwaysShow) {
    auto* controller = World::InstantiateTemplate<RateDialogController>("RateDialogController");
    if (!controller) return;
    // Must be set before OnStart, which reads it to decide whether to show the dialog.
    controller->alwaysShow = alwaysShow;
    controller->fitting.lastScreenWidth = 0;
    controller->fitting.lastScreenHeight = 0;
}

// References already set are kept; only empty ones are looked up, by child name or on this object.
void RateDialogController::OnCreate() {
    if (!rateDialog)
        if (Transform* page = transform().Find("RateDialog"))
            rateDialog = page->gameObject().GetComponent<RateDialog>();
    if (!blackAreaAnimator)
        if (Transform* black = transform().Find("BlackArea"))
            blackAreaAnimator = black->gameObject().GetComponent<Animator>();
    if (!canvasScaler) canvasScaler = GetComponent<CanvasScaler>();
}

void RateDialogController::OnStart() {
    if (alwaysShow) ShowDialog();
}

void RateDialogController::ShowDialog() {
    // The backdrop also keeps presses from reaching the screen behind the dialog.
    if (Transform* black = transform().Find("BlackArea")) black->gameObject().SetActive(true);
    AnimatorSwitch::Fire(blackAreaAnimator.Get(), "Running");
    if (RateDialog* page = rateDialog.Get()) page->Show();
    // ShowDialog can also be called by name, so a repeat while showing must not trace a second
    // "dialog shown".
    if (!shown_) Trace::Event("dialog shown", {{"dialog", std::string(kDialogName)}});
    shown_ = true;
    // Leaving for the store is a step the player should see first: the first key shows the focus.
    ModalOptions front;
    front.firstKeyShowsFocus = true;
    if (const auto* canvas = GetComponent<Canvas>()) front.drawOrder = canvas->sortingOrder;
    ModalStack::Push(gameObject(), this, front);
    Log::Info("RateDialogController: asking the player to rate the game");
}

void RateDialogController::OnRateYesButton() {
    Answer("OnRateYes");
}

void RateDialogController::OnRateLaterButton() {
    Answer("OnRateLater");
}

void RateDialogController::OnRateDontAskAgainButton() {
    Answer("OnRateDontAskAgain");
}

void RateDialogController::Answer(const char* choice) {
    // One answer per dialog: a second tap while the page plays out is not a second answer.
    if (answered_) return;
    // Set before the broadcast, so a receiver that leads back here cannot answer twice. It is not
    // cleared again: one object gives one answer.
    answered_ = true;
    BroadcastChoice(choice);
    InitiateSelfDestruct();
}

void RateDialogController::BroadcastChoice(const std::string& choice) {
    Log::Info("RateDialogController: the player answered {}", choice);
    World::Broadcast(OpName(choice));
}

void RateDialogController::InitiateSelfDestruct() {
    if (RateDialog* page = rateDialog.Get()) page->Hide();
    ModalStack::Remove(gameObject());
    AnimatorSwitch::Set(blackAreaAnimator.Get(), "Running", false);
    // Drops a close already pending, so a repeated call restarts the half second instead of
    // queuing a second SelfDestruct.
    CancelInvoke("SelfDestruct");
    Invoke("SelfDestruct", kCloseDelaySeconds);
}

void RateDialogController::SelfDestruct() {
    if (shown_) Trace::Event("dialog hidden", {{"dialog", std::string(kDialogName)}});
    // Covers a SelfDestruct called by name, without InitiateSelfDestruct before it.
    ModalStack::Remove(gameObject());
    // Cleared before Destroy so that OnDestroy does not trace "dialog hidden" again.
    shown_ = false;
    World::Destroy(&gameObject());
}

void RateDialogController::OnDestroy() {
    // Gone with its scene while showing: nothing is in front of the screen any more.
    if (!shown_) return;
    Trace::Event("dialog hidden", {{"dialog", std::string(kDialogName)}});
    shown_ = false;
}

void RateDialogController::OnFrame() {
    fitting.Step(canvasScaler.Get());
}

bool RateDialogController::HandleBackKey() {
    OnRateLaterButton();
    return true;
}

// The names must match the template's objects exactly; a click from any other object is ignored
// without a message.
void RateDialogController::HandleCanvasButtonClick(GameObject* button) {
    if (!button) return;
    const std::string& name = button->name();
    if (name == "RateNowButton")
        OnRateYesButton();
    else if (name == "LaterButton")
        OnRateLaterButton();
    else if (name == "NeverButton")
        OnRateDontAskAgainButton();
}

void RateDialogController::Describe(TypeBuilder<RateDialogController>& t) {
    t.field("rateDialog", &RateDialogController::rateDialog)
        .field("blackAreaAnimator", &RateDialogController::blackAreaAnimator)
        .field("alwaysShow", &RateDialogController::alwaysShow)
        .call("ShowDialog", &RateDialogController::ShowDialog)
        .call("OnRateYesButton", &RateDialogController::OnRateYesButton)
        .call("OnRateLaterButton", &RateDialogController::OnRateLaterButton)
        .call("OnRateDontAskAgainButton", &RateDialogController::OnRateDontAskAgainButton)
        .call("InitiateSelfDestruct", &RateDialogController::InitiateSelfDestruct)
        .call("SelfDestruct", &RateDialogController::SelfDestruct)
        .call("HandleCanvasButtonClick", &RateDialogController::HandleCanvasButtonClick);
}
