/*
 * Shows one tutorial page at a time over a paused game and closes it by click, touch, back key or
 * close button. The direct children are the pages, switched on and off by name. Opening and
 * closing both go through Show, while Hide adds the unpause.
 */
#include "screens/TutorialDialogsController.h"

#include "display/Util.h"
#include "gameplay/GameEventManager.h"
#include "platform/GameObject.h"
#include "platform/Time.h"
#include "platform/TypeRegistry.h"
#include "widgets/ButtonController.h"
#include "widgets/GenericButton.h"

void TutorialDialogsController::Describe(TypeBuilder<TutorialDialogsController>& t) {
    t.call("ShowPage", &TutorialDialogsController::ShowPage)
        .call("Hide", &TutorialDialogsController::Hide);
}

void TutorialDialogsController::OnStart() {
    bool tv = Util::isTV();
    for (Transform* child : transform().children()) {
        // Each page may carry a TV and a NonTV variant; just the one for this device stays active.
        if (Transform* t = child->Find("TV")) t->gameObject().SetActive(tv);
        if (Transform* t = child->Find("NonTV")) t->gameObject().SetActive(!tv);
        pages.push_back(child->gameObject().ref());
    }
    Show(false, false, "");
    transformOriginalPosition = transform().position();
    hasButtonController = GetComponent<ButtonController>() != nullptr;
    if (hasButtonController) ActivateButtonController();
}

void TutorialDialogsController::Show(bool shouldShow, bool /*shouldAdjustPosition*/,
                                     const std::string& pageName) {
    gameObject().SetActive(shouldShow);
    GameEventManager::dialogIsVisible = shouldShow;
    // Only the pause is raised here. The unpause belongs to Hide, so the initial hidden Show in
    // OnStart does not unpause the game.
    if (shouldShow) GameEventManager::TriggerGamePause();
    for (const ObjectRef& ref : pages) {
        GameObject* page = ref.Get();
        if (!page) continue;
        const std::string& n = page->name();
        // The background and close controls accompany whichever page is named; a name that matches
        // no child shows them alone.
        page->SetActive(shouldShow && (n == pageName || n == "DialogBackground" ||
                                       n == "CloseButton" || n == "CloseIcon"));
    }
    timeWhenShown = static_cast<float>(Time::time());
    SetDialogVisibleFlags(shouldShow);
    AdjustPositionForBannerAd();
    ActivateButtonController();
}

void TutorialDialogsController::ShowPage(const std::string& pageName) {
    Show(true, false, pageName);
}

void TutorialDialogsController::Hide() {
    Show(false, false, "");
    GameEventManager::TriggerGameUnpause();
    // Holds the current time, not an elapsed span.
    GameEventManager::timeSinceLastClick = static_cast<float>(Time::time());
}

bool TutorialDialogsController::PastGrace() const {
    return static_cast<float>(Time::time()) - timeWhenShown > kGraceSeconds;
}

void TutorialDialogsController::OnPointerRelease() {
    mouseClickCount += 1;
    // Within the grace period a release closes the dialog only once the count has reached two.
    if (PastGrace() || mouseClickCount >= 2) Hide();
}

void TutorialDialogsController::OnTriggerEnter(Collider& /*other*/) {
    // Contacts are not counted, so an early one is simply ignored.
    if (PastGrace()) Hide();
}

bool TutorialDialogsController::HandleBackKey() {
    Hide();
    return true;
}

void TutorialDialogsController::HandleButtonPreClick(GenericButton& /*button*/) {
    // Runs for any button, so a close button unpauses here and again through Hide.
    GameEventManager::TriggerGameUnpause();
}

void TutorialDialogsController::HandleButtonClick(GenericButton& button) {
    if (button.name() == "CloseButton" || button.name() == "CloseIcon") Hide();
}
