/*
 * Shows one notice while the device is offline and remembers, in a static flag, that the player
 * was told. The modal stack is the record of which notice is live: CreateInstance pushes it, and
 * SelfDestruct takes it off before the object is destroyed. Each frame in between, the notice
 * keeps the banner hidden and watches for the connection, and on closing it asks for the banner
 * again if one was wanted.
 */
#include "consent/NoInternetErrorCanvasController.h"

#include "ads/AdMobController.h"
#include "platform/Canvas.h"
#include "platform/CanvasScaler.h"
#include "platform/Connectivity.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Trace.h"
#include "platform/World.h"

bool NoInternetErrorCanvasController::toldOfThisLoss = false;

namespace {
constexpr const char* kDialogName = "NoInternetErrorCanvasController";
}  // namespace

void NoInternetErrorCanvasController::ResetStatics() {
    toldOfThisLoss = false;
}

// Once SelfDestruct has left the stack this gives nullptr, even if the object still exists until
// the end of the frame.
NoInternetErrorCanvasController* NoInternetErrorCanvasController::instance() {
    for (GameObject* dialog : ModalStack::Dialogs())
        if (auto* notice = dialog->GetComponent<NoInternetErrorCanvasController>()) return notice;
    return nullptr;
}

// Being offline changes nothing here; the loss counts as told when CreateInstance has put a notice
// up.
void NoInternetErrorCanvasController::NoteConnection(bool online) {
    if (online) toldOfThisLoss = false;
}

void NoInternetErrorCanvasController::CreateInstance() {
    if (instance()) return;
    auto* controller = World::InstantiateTemplate<NoInternetErrorCanvasController>(
        "NoInternetErrorCanvasController");
    if (!controller) return;
    GameObject* notice = &controller->gameObject();
    ModalOptions front;
    if (const auto* canvas = notice->GetComponent<Canvas>()) front.drawOrder = canvas->sortingOrder;
    ModalStack::Push(*notice, controller, front);
    // Set after the template has been made, so a failed creation leaves the player untold and a
    // later check tries again.
    toldOfThisLoss = true;
    controller->fitting.lastScreenWidth = 0;
    controller->fitting.lastScreenHeight = 0;
    // Read before the broadcast below, since hiding the banner may change this value.
    controller->bannerWasShown_ = AdMobController::isBannerSetToVisibleByApp;
    // The screens hide their banner by name; there may be none (a level, a test scene).
    World::Broadcast("HideBannerAd");
}

// Offline shows the notice; closed and checked again offline, nothing comes; one online check
// clears the flag, and the next offline check shows it again.
void NoInternetErrorCanvasController::CreateInstanceIfOffline() {
    const bool online = Connectivity::IsOnline();
    NoteConnection(online);
    // A player who has been told of this loss, and closed the notice, is not told again.
    if (!online && !toldOfThisLoss) CreateInstance();
}

void NoInternetErrorCanvasController::StaticInitiateSelfDestruct() {
    if (NoInternetErrorCanvasController* notice = instance()) notice->SelfDestruct();
}

void NoInternetErrorCanvasController::OnCreate() {
    if (!canvasScaler) canvasScaler = GetComponent<CanvasScaler>();
    ShowDialog();
}

// Only logs and traces; the notice is put on screen by its creation and the push in
// CreateInstance.
void NoInternetErrorCanvasController::ShowDialog() {
    Log::Info("NoInternetErrorCanvasController: no connection notice shown");
    Trace::Event("dialog shown", {{"dialog", std::string(kDialogName)}});
    traced_ = true;
}

// Runs from both SelfDestruct and OnDestroy; clearing the flag first keeps it to one line per
// showing.
void NoInternetErrorCanvasController::TraceHidden() {
    if (!traced_) return;
    traced_ = false;
    Trace::Event("dialog hidden", {{"dialog", std::string(kDialogName)}});
}

void NoInternetErrorCanvasController::OnFrame() {
    if (instance() != this) return;  // closed, gone at the end of the frame
    fitting.Step(canvasScaler.Get());
    // The banner draws above every canvas: a screen that asks for it while the notice is up
    // gets it once the notice goes.
    if (AdMobController::isBannerSetToVisibleByApp) {
        bannerWasShown_ = true;
        World::Broadcast("HideBannerAd");
    }
    if (Connectivity::IsOnline()) {
        // Ends the loss before closing, so the next one is announced again.
        NoteConnection(true);
        SelfDestruct();
    }
}

// Leaving the stack comes first: OnFrame then returns early and cannot hide the banner that the
// broadcast below brings back. Clearing bannerWasShown_ keeps a second call from asking for it
// twice.
void NoInternetErrorCanvasController::SelfDestruct() {
    ModalStack::Remove(gameObject());
    TraceHidden();
    if (bannerWasShown_) World::Broadcast("CallShowBannerAd");
    bannerWasShown_ = false;
    World::Destroy(&gameObject());
}

// A notice destroyed without SelfDestruct still gets its closing trace line, but no banner is
// asked for.
void NoInternetErrorCanvasController::OnDestroy() {
    TraceHidden();
}

void NoInternetErrorCanvasController::AdjustPositions() {
    fitting.AdjustPositions(canvasScaler.Get());
}

void NoInternetErrorCanvasController::HandleCanvasButtonClick(GameObject* button) {
    if (button && button->name() == "OkButton") SelfDestruct();
}

bool NoInternetErrorCanvasController::HandleBackKey() {
    SelfDestruct();
    return true;
}

void NoInternetErrorCanvasController::Describe(TypeBuilder<NoInternetErrorCanvasController>& t) {
    t.call("ShowDialog", &NoInternetErrorCanvasController::ShowDialog)
        .call("SelfDestruct", &NoInternetErrorCanvasController::SelfDestruct)
        .call("HandleCanvasButtonClick", &NoInternetErrorCanvasController::HandleCanvasButtonClick);
}
