/*
 * Lays the screen out once in OnStart from the world heights of the screen's bottom and top edges:
 * title at the top, bar at the bottom, pages directly under the title. It then picks the TV or
 * non-TV variant of each help item and hides the optional buttons and the thanks dialog, which
 * HandleButtonClick serves if they are shown. Objects are found by name, and a missing one is
 * skipped.
 */
#include "screens/HelpScreenController.h"

#include "consent/PolicyLink.h"
#include "display/Util.h"
#include "platform/BoxCollider.h"
#include "platform/Camera.h"
#include "platform/GameObject.h"
#include "platform/SceneManager.h"
#include "platform/Screen.h"
#include "platform/World.h"
#include "screens/GenericDialogController.h"
#include "screens/MenuScreen.h"
#include "widgets/GenericButton.h"
#include "widgets/SwipingPlane.h"

void HelpScreenController::OnStart() {
    Camera* cam = Camera::main();
    if (!cam) return;
    // The distance from the camera to the plane z = 0, for a camera looking along +z: at z = -10
    // the depth is 10. Below, a is the bottom edge and b the top edge in world units.
    const float depth = -cam->transform().position().z;
    const float a = cam->ScreenToWorldPoint({0, 0, depth}).y;
    const float b = cam->ScreenToWorldPoint({0, static_cast<float>(Screen::height()), depth}).y;

    float titleHeight = 0;
    if (GameObject* title = World::Find("TitlePlane")) {
        titleHeight = MenuScreen::HalfHeight(*title) * title->transform().localScale().y;
        // With b = 5 and titleHeight = 1 the title is centred at 4.5, its top on the screen edge.
        MenuScreen::SetWorldY(*title, b - titleHeight / 2);
    }
    if (GameObject* bottom = World::Find("ScrollingPlaneBottomBar"))
        MenuScreen::SetWorldY(*bottom, a + MenuScreen::HalfHeight(*bottom));
    GameObject* plane = World::Find("HelpScrollingPlane");
    // titleHeight stays 0 without a title, so the pages then start at the top edge. With b = 5, a
    // half height of 4 and a title of 1, the plane goes to y = 0.
    if (plane) MenuScreen::SetWorldY(*plane, b - (MenuScreen::HalfHeight(*plane) + titleHeight));

    HideBannerAd();
    if (plane) {
        const bool tv = Util::isTV();
        for (Transform* child : plane->transform().children()) {
            GameObject& item = child->gameObject();
            // Children without the "Item" tag keep their TV and NonTV parts as the scene set them.
            if (!item.CompareTag("Item")) continue;
            if (GameObject* t = Util::FindInChildren(item, "TV")) t->SetActive(tv);
            if (GameObject* n = Util::FindInChildren(item, "NonTV")) n->SetActive(!tv);
        }
    }
    for (const char* name : {"ThanksButton", "MoreGamesButton"})
        if (GameObject* o = World::Find(name)) o->SetActive(false);
    if (GameObject* dialog = thanksDialog.Get()) {
        MenuScreen::SetWorldY(*dialog, (a + b) / 2);
        dialog->SetActive(false);
    }
    if (plane)
        if (auto* swiping = plane->GetComponent<SwipingPlane>())
            swiping->FocusToPageNumber(1, -1, true);
}

bool HelpScreenController::HandleBackKey() {
    ScreenController::ReplaceScene("TitleScene");
    return true;
}

void HelpScreenController::HandleButtonClick(GenericButton& button) {
    const std::string& name = button.gameObject().name();
    if (name == "BackButton") ScreenController::ReplaceScene("TitleScene");
    if (name == "ThanksButton")
        if (GameObject* dialog = thanksDialog.Get())
            if (auto* d = dialog->GetComponent<GenericDialogController>()) d->Show(true, false);
    if (name == "MoreGamesButton") PolicyLink::OpenURL(moreGamesLink);
}

void HelpScreenController::Describe(TypeBuilder<HelpScreenController>& t) {
    t.field("thanksDialog", &HelpScreenController::thanksDialog)
        .field("moreGamesLink", &HelpScreenController::moreGamesLink);
}
