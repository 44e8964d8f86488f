/*
 * Stacks the bars and the swiping plane between the top and bottom of the view, spreads the level
 * cells over each page as a grid, and hands their buttons to key navigation. OnStart does the
 * stacking once, while AdjustPositions can run again for a new screen shape. The plane is looked
 * up by name in both, and its children are taken as the pages. Clicks and the back key lead to
 * other scenes, and the tabbing handlers choose where the focus goes from the back button.
 */
#include "screens/WorldSelectScreenController.h"

#include <algorithm>
#include <string>
#include <vector>

#include "consent/PolicyLink.h"
#include "display/Util.h"
#include "platform/BoxCollider.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/SceneManager.h"
#include "platform/Screen.h"
#include "platform/World.h"
#include "screens/GenericDialogController.h"
#include "screens/LoadingScreenController.h"
#include "screens/MenuScreen.h"
#include "screens/WorldButton.h"
#include "widgets/ButtonController.h"
#include "widgets/GenericButton.h"
#include "widgets/SwipingPlane.h"

void WorldSelectScreenController::OnStart() {
    ScreenController::OnStart();
    MenuScreen::ClearVisibleDialog();

    if (GameObject* bottom = World::Find("WorldScrollingPlaneBottomBar")) {
        // Positions refer to centres, so half the height is added to rest the bar's lower edge on
        // the bottom of the view.
        MenuScreen::SetWorldY(*bottom, bottomPosition.y + MenuScreen::HalfHeight(*bottom));
        if (GameObject* tv = Util::FindInChildren(*bottom, "TV"))
            tv->SetActive(!Util::IsTouchDetected());
        if (GameObject* nonTv = Util::FindInChildren(*bottom, "NonTV"))
            nonTv->SetActive(Util::IsTouchDetected());
    }
    // A cut-out or a system bar takes room at the top: the bars move down clear of it.
    float top = topPosition.y - 0.22f;
    // A safe area as tall as the display means nothing is cut off. With the top at 5 the bars
    // start at 4.78, or at 4.38 when the heights differ.
    if (static_cast<int>(Screen::safeArea().height) != Screen::fullDisplayHeight()) top -= 0.4f;
    GameObject* plane = World::Find("WorldScrollingPlane");
    if (GameObject* bar = World::Find("WorldScrollingPlaneTopBar")) {
        const float h = MenuScreen::HalfHeight(*bar);
        MenuScreen::SetWorldY(*bar, top - h);
        // The plane hangs directly below the bar: with top = 4.78, h = 0.5 and a plane half height
        // of 3, its centre is at 0.78 and its upper edge at 3.78, where the bar ends.
        if (plane) MenuScreen::SetWorldY(*plane, top - (2 * h + MenuScreen::HalfHeight(*plane)));
    }
    if (plane) swipingPlane = plane->GetComponent<SwipingPlane>();
    if (GameObject* dialog = cantPlayLevelDialog.Get())
        MenuScreen::SetWorldY(*dialog, (topPosition.y + bottomPosition.y) / 2);

    ActivateButtonController();
    if (ButtonController* keys = buttonController.Get()) {
        // Each page's buttons are added before the active button is set, so the focus can start on
        // a cell.
        if (plane)
            for (Transform* page : plane->transform().children())
                keys->AddButtons(&page->gameObject());
        if (GenericButton* first = activeButton.Get()) keys->SetActiveButton(first);
    }
    ShowBannerAd(true);
}

void WorldSelectScreenController::OnFrame() {
    SectionController::OnFrame();  // a new screen size lays the cells out again
    if (MenuScreen::BackKeyPressed()) ScreenController::ReplaceScene("TitleScene");
}

void WorldSelectScreenController::AdjustPositions() {
    SectionController::AdjustPositions();
    GameObject* plane = World::Find("WorldScrollingPlane");
    if (!plane) return;
    // A square screen, with an aspect of exactly 1, counts as wide.
    const bool wide = Screen::aspect() >= 1.0f;
    const int columns = wide ? 5 : 2;
    const float scale = wide ? wideCellScale : 1.0f;
    for (Transform* page : plane->transform().children()) {
        std::vector<WorldButton*> cells;
        for (Transform* child : page->children())
            if (auto* cell = child->gameObject().GetComponent<WorldButton>()) cells.push_back(cell);
        // Places are given out by index, so the cells are put in level order first; the order of
        // the children in the scene doesn't matter.
        std::sort(cells.begin(), cells.end(),
                  [](auto* a, auto* b) { return a->worldNo < b->worldNo; });
        // Rounds up from ten cells a page: (10 + 5 - 1) / 5 = 2 rows when wide, (10 + 2 - 1) / 2 =
        // 5 when tall.
        const int fullRows = (10 + columns - 1) / columns;  // a short last page keeps the rows
        for (std::size_t i = 0; i < cells.size(); ++i) {
            const int col = static_cast<int>(i) % columns, row = static_cast<int>(i) / columns;
            Transform& t = cells[i]->transform();
            // The grid is centred on the page. With the default spacing, the first cell of a tall
            // page is at (-1.1, 2.9). On a wide page it is at x = -2 * 2.2 * 1.35 = -5.94 and y =
            // 0.5 * 1.45 * 1.35, about 0.98.
            t.SetLocalPosition({(col - (columns - 1) / 2.0f) * cellSpacing.x * scale,
                                ((fullRows - 1) / 2.0f - row) * cellSpacing.y * scale,
                                t.localPosition().z});
            t.SetLocalScale({scale, scale, 1});
            // The button keeps an original scale of its own, which has to follow the scale just
            // set.
            cells[i]->SetOriginalScale(t.localScale());
        }
    }
}

void WorldSelectScreenController::HandleButtonClick(GenericButton& button) {
    const std::string& name = button.gameObject().name();
    // Matches "Rate" anywhere in the name, while the main menu button needs its exact name.
    if (name.find("Rate") != std::string::npos) PolicyLink::OpenRateLink();
    if (name == "MainMenuButton") {
        ScreenController::LoadThroughLoadingScene("TitleScene");
    }
}

// Returns false for a button other than "BackButton" and leaves the focus alone. For the back
// button it returns true even when the target or the controller is missing and the focus stays.
// Page 1 uses the first name; any other page number uses the second.
bool WorldSelectScreenController::TabFromBackButton(GenericButton& button, const char* firstPage,
                                                    const char* otherPages) {
    if (button.gameObject().name() != "BackButton") return false;
    ButtonController* keys = buttonController.Get();
    GameObject* target = World::Find(activePageNumber == 1 ? firstPage : otherPages);
    if (keys && target)
        if (auto* b = target->GetComponent<GenericButton>()) keys->SetActiveButton(b);
    return true;
}

// From the back button, left on page 1 looks for the object named "6", and on another page for
// "16". Up uses the same pair.
bool WorldSelectScreenController::HandleTabbingLeft(GenericButton& b) {
    return TabFromBackButton(b, "6", "16");
}
bool WorldSelectScreenController::HandleTabbingRight(GenericButton& b) {
    return TabFromBackButton(b, "10", "20");
}
bool WorldSelectScreenController::HandleTabbingUp(GenericButton& b) {
    return TabFromBackButton(b, "6", "16");
}
bool WorldSelectScreenController::HandleTabbingDown(GenericButton& b) {
    return TabFromBackButton(b, "1", "11");
}

void WorldSelectScreenController::Describe(TypeBuilder<WorldSelectScreenController>& t) {
    t.field("cantPlayLevelDialog", &WorldSelectScreenController::cantPlayLevelDialog)
        .field("activePageNumber", &WorldSelectScreenController::activePageNumber);
}
