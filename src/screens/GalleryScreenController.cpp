/*
 * Routes clicks by button name to dialogs, the page panel and the info panel, then writes the
 * clicked name to the status line. Two jobs run by polling in OnFrame: overlays are switched off
 * while the modal stack or the page panel covers the screen, and the pixel button's rectangle is
 * recomputed from its world slot through the main camera. ShowPages is the one place that changes
 * the page panel, so its active state, its modal stack entry and its trace line change together.
 */
#include "screens/GalleryScreenController.h"

#include "platform/Camera.h"
#include "platform/GameObject.h"
#include "platform/ModalStack.h"
#include "platform/SceneManager.h"
#include "platform/TextMesh.h"
#include "platform/Trace.h"
#include "platform/TypeRegistry.h"
#include "screens/GenericDialogController.h"
#include "widgets/ButtonController.h"
#include "widgets/GGUIButton.h"
#include "widgets/SwipingPlane.h"
#include "widgets/ToggleButton.h"

void GalleryScreenController::Describe(TypeBuilder<GalleryScreenController>& t) {
    t.field("dialog", &GalleryScreenController::dialog)
        .field("listDialog", &GalleryScreenController::listDialog)
        .field("pagesPanel", &GalleryScreenController::pagesPanel)
        .field("overlays", &GalleryScreenController::overlays)
        .field("infoPanel", &GalleryScreenController::infoPanel)
        .field("statusText", &GalleryScreenController::statusText)
        .field("pixelButton", &GalleryScreenController::pixelButton)
        .field("pixelButtonSlot", &GalleryScreenController::pixelButtonSlot)
        .field("pixelButtonHalfSize", &GalleryScreenController::pixelButtonHalfSize)
        .call("HandleCanvasButtonClick", &GalleryScreenController::HandleCanvasButtonClick);
}

// The subscription id is kept because OnDestroy needs it to take the callback back. The callback
// captures this, so it must not outlive the controller.
void GalleryScreenController::OnStart() {
    ScreenController::OnStart();
    ActivateButtonController();
    if (GGUIButton* button = pixelButton.Get())
        pixelButtonSubscription_ =
            button->SubscribeOnMouseDown([this] { ShowStatus("GGUIButton"); });
}

// The button is looked up again instead of being remembered from OnStart, so one that no longer
// resolves is skipped.
void GalleryScreenController::OnDestroy() {
    ScreenController::OnDestroy();
    if (GGUIButton* button = pixelButton.Get())
        button->UnsubscribeOnMouseDown(pixelButtonSubscription_);
}

void GalleryScreenController::OnFrame() {
    ScreenController::OnFrame();
    GameObject* pages = pagesPanel.Get();
    // The panel's own state counts beside the stack, so a panel that is active without having been
    // pushed still hides the overlays.
    const bool covered = ModalStack::AnyUp() || (pages && pages->activeSelf());
    // An overlay is touched only when its state equals covered, which is exactly when it is wrong:
    // active under a cover, or inactive with none. The loop therefore also reactivates an overlay
    // that other code switched off while nothing covers the screen.
    for (const ObjectRef& overlay : overlays)
        if (GameObject* o = overlay.Get(); o && o->activeSelf() == covered) o->SetActive(!covered);
    GGUIButton* button = pixelButton.Get();
    GameObject* slot = pixelButtonSlot.Get();
    Camera* camera = Camera::main();
    // Leaving here skips only the placement; the overlays above have already been updated.
    if (!button || !slot || !camera) return;
    const Vector3 centre = slot->transform().position();
    const Vector3 low = camera->WorldToScreenPoint(
        centre - Vector3(pixelButtonHalfSize.x, pixelButtonHalfSize.y, 0));
    const Vector3 high = camera->WorldToScreenPoint(
        centre + Vector3(pixelButtonHalfSize.x, pixelButtonHalfSize.y, 0));
    // Two opposite corners become x, y, width and height. Corners at (100, 200) and (240, 248)
    // give (100, 200, 140, 48).
    button->position = Vector4(low.x, low.y, high.x - low.x, high.y - low.y);
}

void GalleryScreenController::HandleButtonClick(GenericButton& button) {
    const std::string& name = button.name();
    // An unset dialog reference makes the click do nothing beyond the status line.
    auto open = [](const ComponentRef<GenericDialogController>& d) {
        if (GenericDialogController* shown = d.Get()) shown->Show(true, true);
    };
    if (name == "DialogButton") {
        open(dialog);
    } else if (name == "PagesButton") {
        ShowPages(true);
    } else if (name == "BackButton") {
        ShowPages(false);
    } else if (name == "ListButton") {
        // Without the zoom: the list takes its upper limit from where it stands when it starts,
        // which must not be a moment of the zoom.
        if (GenericDialogController* list = listDialog.Get())
            list->ShowWithoutAnimation(true, nullptr);
    } else if (name == "SlideButton") {
        // The button works as a switch: the panel's visibility at the click decides the direction.
        if (SectionController* panel = infoPanel.Get()) {
            if (panel->IsVisible())
                panel->Hide();
            else
                panel->Show();
        }
    }
    // This runs for each click, also for names matched above, so opening a dialog updates the
    // status as well. A toggle adds its state, for example "SoundToggle: on" for a toggle of that
    // name.
    if (auto* toggle = dynamic_cast<ToggleButton*>(&button))
        ShowStatus(name + (toggle->IsOn() ? ": on" : ": off"));
    else
        ShowStatus(name);
}

void GalleryScreenController::ShowPages(bool shown) {
    GameObject* pages = pagesPanel.Get();
    // Asking for the state the panel already has does nothing, so a repeated click neither pushes
    // the panel a second time nor writes a second trace line.
    if (!pages || pages->activeSelf() == shown) return;
    // The key handler's screen pointer has to be set before the push, since HandleBackKey uses it
    // without a null check.
    pages->SetActive(shown);
    // The pages are in front while they are up: the keys and the pointer stay with them.
    pagesKeys_.screen = this;
    if (shown)
        ModalStack::Push(*pages, &pagesKeys_);
    else
        ModalStack::Remove(*pages);
    Trace::Event(shown ? "screen shown" : "screen hidden",
                 {{"screen", SceneManager::ActiveSceneName()}, {"section", pages->name()}});
}

// Returns true for a button inside the page panel even when no SwipingPlane is found and no page
// turns; false means the button lies elsewhere or there is no panel.
bool GalleryScreenController::TurnPages(GenericButton& button, int step) {
    GameObject* pages = pagesPanel.Get();
    if (!pages || !button.transform().IsChildOf(pages->transform())) return false;
    if (auto* plane = pages->GetComponentInChildren<SwipingPlane>()) plane->TurnPage(step);
    return true;
}

bool GalleryScreenController::HandleTabbingLeft(GenericButton& button) {
    return TurnPages(button, -1);
}

bool GalleryScreenController::HandleTabbingRight(GenericButton& button) {
    return TurnPages(button, 1);
}

void GalleryScreenController::HandleCanvasButtonClick(GameObject* button) {
    if (button) ShowStatus(button->name());
}

void GalleryScreenController::ShowStatus(const std::string& text) {
    if (TextMesh* status = statusText.Get()) status->SetText(text);
}
