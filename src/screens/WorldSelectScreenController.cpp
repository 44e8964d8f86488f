/*
 * Runs the level grid's screen: OnStart fills the bars, lays the cells out, hands them to the
 * button controller and puts the focus on the next level to play. Focus moves go through
 * FocusCell, which turns the page first, while OnLateFrame covers the opposite case, a page that
 * turned under the focus. Cells are looked up by object name, and their lock and number come from
 * WorldButton, so the cells must be created before this starts. AdjustPositions works from the top
 * down: bars first, then the cells in the room left, then the bars' ends against the finished
 * grid.
 */
#include "screens/WorldSelectScreenController.h"

#include <algorithm>
#include <string>
#include <vector>

#include "consent/PolicyLink.h"
#include "display/Util.h"
#include "gameplay/GameController.h"
#include "gameplay/LevelManager.h"
#include "platform/BoxCollider.h"
#include "platform/Camera.h"
#include "platform/FocusOwner.h"
#include "platform/GameObject.h"
#include "platform/KeyValueStore.h"
#include "platform/Log.h"
#include "platform/SceneManager.h"
#include "platform/Screen.h"
#include "platform/TextMesh.h"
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

    ShowHint();
    ShowStarTotal();
    GameObject* plane = World::Find("WorldScrollingPlane");
    if (plane) swipingPlane = plane->GetComponent<SwipingPlane>();
    AdjustPositions();
    if (GameObject* dialog = cantPlayLevelDialog.Get())
        MenuScreen::SetWorldY(*dialog, (topPosition.y + bottomPosition.y) / 2);

    ActivateButtonController();
    if (ButtonController* keys = buttonController.Get()) {
        // Buttons are registered page by page, so the cells of pages not now shown can be reached
        // by key too.
        if (plane)
            for (Transform* page : plane->transform().children())
                keys->AddButtons(&page->gameObject());
        if (GenericButton* first = activeButton.Get()) keys->SetActiveButton(first);
    }
    // The page arrows are for the pointer; keys turn the pages from the cells.
    if (SwipingPlane* swiping = swipingPlane.Get())
        for (const auto& arrow : {swiping->previousButton, swiping->nextButton})
            if (GenericButton* b = arrow.Get()) b->takesKeyFocus = false;
    // Last of the focus steps, so it replaces the first active button set above. The page turns
    // without animation because the screen is just opening.
    if (WorldButton* next = Cell(NextLevelToPlay())) FocusCell(*next, false);
    ShowBannerAd(true);
}

void WorldSelectScreenController::OnFrame() {
    SectionController::OnFrame();  // a new screen size lays the cells out again
    ShowHint();
}

// Acts only when the page index differs from the last one seen; shownPage_ starts at -1, so the
// first frame with a plane passes too. When FocusCell turned the page, the held cell is already on
// it and nothing more is done.
void WorldSelectScreenController::OnLateFrame() {
    SwipingPlane* swiping = swipingPlane.Get();
    if (!swiping) return;
    const int page = swiping->currentPageIndex;
    if (page == shownPage_) return;
    shownPage_ = page;
    // A swipe turned the page under the focus: it goes on at the same place on the new page.
    auto* held = dynamic_cast<WorldButton*>(FocusOwner::Held());
    if (!held || swiping->PageOf(held->gameObject()) == swiping->CurrentPage()) return;
    PageContainer* from = swiping->PageOf(held->gameObject());
    PageContainer* to = swiping->CurrentPage();
    if (!from || !to) return;
    // A cell's place is the count of cells on its page with a lower level number, so it does not
    // depend on the order of the children. On a page of levels 11 to 20, level 13 has place 2.
    auto slot = [](const Transform& onPage, const GameObject& cell) {
        int before = 0;
        for (Transform* child : onPage.children())
            if (auto* c = child->gameObject().GetComponent<WorldButton>();
                c && c->worldNo < cell.GetComponent<WorldButton>()->worldNo)
                ++before;
        return before;
    };
    const int place = slot(from->transform(), held->gameObject());
    // Takes the highest level whose place is not beyond the old one. Place 2 leads to the third
    // cell, and place 7 on a page of four cells falls back to the fourth.
    WorldButton* best = nullptr;
    for (Transform* child : to->transform().children())
        if (auto* c = child->gameObject().GetComponent<WorldButton>())
            if (slot(to->transform(), c->gameObject()) <= place &&
                (!best || c->worldNo > best->worldNo))
                best = c;
    if (best) FocusOwner::Focus(best);
}

void WorldSelectScreenController::ShowHint() {
    // Key hints for a player on keys (or a TV), tap hints for everyone else.
    const int forKeys = Util::IsKeyPlayer() && !Util::IsTouchDetected() ? 1 : 0;
    // Called every frame, so it stops here unless the kind of player changed. The starting value
    // -1 matches neither kind, which lets the first call through.
    if (forKeys == hintForKeys_) return;
    hintForKeys_ = forKeys;
    GameObject* bottom = World::Find("WorldScrollingPlaneBottomBar");
    if (!bottom) return;
    if (GameObject* tv = Util::FindInChildren(*bottom, "TV")) tv->SetActive(forKeys == 1);
    if (GameObject* nonTv = Util::FindInChildren(*bottom, "NonTV")) nonTv->SetActive(forKeys == 0);
}

int WorldSelectScreenController::NextLevelToPlay() {
    // The first open level the player has not won yet (no star, and no round won without one);
    // past that the level last played, or the furthest open one when that is still locked.
    int furthestOpen = 1;
    // Levels with no cell or a locked one are skipped, not taken as the end, so an open level
    // behind a gap is still found. With levels 1 to 3 won and 4 open, this returns 4.
    for (int level = 1; level <= GameController::numberOfLevels; ++level) {
        GameObject* o = World::Find(GameController::LEVEL_NAME_PREFIX + std::to_string(level));
        const auto* cell = o ? o->GetComponent<WorldButton>() : nullptr;
        if (!cell || cell->isLocked) continue;
        furthestOpen = level;
        if (Store::GetInt(LevelManager::StarsKey(level), 0) < 1 &&
            LevelManager::GetNumberOfWins(level) == 0)
            return level;
    }
    const int last = LevelManager::GetLastPlayedLevelNumber();
    GameObject* o = World::Find(GameController::LEVEL_NAME_PREFIX + std::to_string(last));
    const auto* cell = o ? o->GetComponent<WorldButton>() : nullptr;
    return cell && !cell->isLocked ? last : furthestOpen;
}

// Null when no object has that name or it carries no WorldButton; StepLevel relies on this to stop
// at either end of the grid.
WorldButton* WorldSelectScreenController::Cell(int level) const {
    GameObject* cell = World::Find(GameController::LEVEL_NAME_PREFIX + std::to_string(level));
    return cell ? cell->GetComponent<WorldButton>() : nullptr;
}

// The page turns before the focus moves because WorldButton::InView holds only for a cell on the
// current page. A cell on no page, or on the one shown, just takes the focus.
void WorldSelectScreenController::FocusCell(WorldButton& cell, bool animate) {
    if (SwipingPlane* swiping = swipingPlane.Get())
        if (PageContainer* page = swiping->PageOf(cell.gameObject());
            page && page != swiping->CurrentPage())
            swiping->FocusToPageNumber(swiping->GetPageNumberFromPage(page), -1, animate);
    FocusOwner::Focus(&cell);
}

// True for a cell even where there is no neighbour, false for other buttons. Locked cells are
// stepped onto like open ones; from level 10 a step of 1 goes to 11 and turns the page if needed.
bool WorldSelectScreenController::StepLevel(GenericButton& button, int step) {
    auto* cell = dynamic_cast<WorldButton*>(&button);
    if (!cell) return false;
    // Past the first or the last level the ring stays where it is.
    if (WorldButton* next = Cell(cell->worldNo + step)) FocusCell(*next, true);
    return true;
}

bool WorldSelectScreenController::HandleBackKey() {
    ScreenController::ReplaceScene("TitleScene");
    return true;
}

void WorldSelectScreenController::ShowStarTotal() {
    int stars = 0;
    // Each level is held to 0 to 3, so a stray stored value cannot push the sum past the maximum
    // shown. Levels with 3, 2 and 0 stars out of twenty levels read "5/60".
    for (int level = 1; level <= GameController::numberOfLevels; ++level)
        stars += std::clamp(LevelManager::GetNumberOfStars(level), 0, 3);
    GameObject* count = World::Find("WorldScrollingPlaneTopBar/StarTotal/Count");
    auto* text = count ? count->GetComponent<TextMesh>() : nullptr;
    if (!text) return;
    // The text is set before its width is measured for the star below. With the count at x 0 and
    // 1.2 wide, the star goes to -1.45.
    text->SetText(std::to_string(stars) + "/" + std::to_string(3 * GameController::numberOfLevels));
    if (GameObject* shadow = World::Find("WorldScrollingPlaneTopBar/StarTotal/CountShadow"))
        if (auto* s = shadow->GetComponent<TextMesh>()) s->SetText(text->text);
    // The star stands just left of the count, whatever its width.
    if (GameObject* star = World::Find("WorldScrollingPlaneTopBar/StarTotal/Star")) {
        Vector3 p = star->transform().localPosition();
        star->transform().SetLocalPosition(
            {count->transform().localPosition().x - text->blockSize().x - kStarBeforeCount, p.y,
             p.z});
    }
}

void WorldSelectScreenController::AdjustPositions() {
    SectionController::AdjustPositions();
    Camera* cam = Camera::main();
    GameObject* plane = World::Find("WorldScrollingPlane");
    GameObject* topBar = World::Find("WorldScrollingPlaneTopBar");
    GameObject* bottomBar = World::Find("WorldScrollingPlaneBottomBar");
    if (!cam || !plane) return;
    const Rect safe = Screen::safeArea();
    // Screen y grows upwards here, so the safe area's floor is safe.y and its top is safe.y plus
    // its height.
    auto worldY = [&](float pixelY) { return cam->ScreenToWorldPoint({0, pixelY, 0}).y; };
    const float safeTop = worldY(safe.y + safe.height), safeBottom = worldY(safe.y);
    // Half the safe area's width, less a margin that keeps the bars' ends off its sides.
    const float inset =
        kEdgeInset * static_cast<float>(std::min(Screen::width(), Screen::height()));
    // The difference of two converted points gives a width that does not depend on where the
    // camera stands. On a 1080 by 1920 screen without side insets the margin is 27 pixels a side,
    // so 1026 pixels are measured.
    const float halfWidth = (cam->ScreenToWorldPoint({safe.x + safe.width - inset, 0, 0}).x -
                             cam->ScreenToWorldPoint({safe.x + inset, 0, 0}).x) /
                            2;

    const bool wide = Screen::aspect() >= 1.0f;
    const int columns = wide ? 5 : 2;
    // The division rounds up for ten cells a page: 14 / 5 gives two rows and 11 / 2 gives five.
    const int rows = (10 + columns - 1) / columns;  // a short last page keeps the rows
    const float barScale = wide ? wideCellScale : 1.0f;

    // The bars: under the banner's strip at the top (lower still below a cut-out), on the safe
    // area's floor at the bottom.
    float top = safeTop - 0.22f;
    if (static_cast<int>(safe.height) != Screen::fullDisplayHeight()) top -= 0.4f;
    // The lower of the two limits wins, so a tall banner strip pushes the bar down and a short one
    // leaves the margin above as it is.
    top = std::min(top, worldY(safe.y + safe.height - Util::BannerReservePixels()) - kBarGap);
    float cellsTop = top, cellsBottom = safeBottom;
    if (topBar) {
        // Scaled before it is measured, so the half height is that of the bar as it will stand.
        // Without a top bar the cells may use the room up to the limit.
        topBar->transform().SetLocalScale({barScale, barScale, 1});
        const float h = MenuScreen::HalfHeight(*topBar);
        MenuScreen::SetWorldY(*topBar, top - h);
        cellsTop = top - 2 * h - kBarGap;
    }
    if (bottomBar) {
        bottomBar->transform().SetLocalScale({barScale, barScale, 1});
        const float h = MenuScreen::HalfHeight(*bottomBar);
        MenuScreen::SetWorldY(*bottomBar, safeBottom + h);
        cellsBottom = safeBottom + 2 * h + kBarGap;
    }

    // The cells as large as the room between the bars and the screen's sides lets them be.
    const Vector2 cell = CellSize();
    // Spacing runs from centre to centre, so one whole cell is added for the outer halves. With
    // cells of 2.05 by 1.42, five columns are 4 * 2.2 + 2.05 = 10.85 wide and two rows 1.45 + 1.42
    // = 2.87 high.
    const float gridWidth = (columns - 1) * cellSpacing.x + cell.x;
    const float gridHeight = (rows - 1) * cellSpacing.y + cell.y;
    // The tightest limit decides: on a wide screen with room 13 by 4, the height would allow 1.39
    // and the width 1.20, so the scale is 1.20. On a tall screen cells do not grow past their own
    // size.
    const float scale =
        std::min({wide ? kWideCellsLargest : 1.0f, (cellsTop - cellsBottom) / gridHeight,
                  2 * halfWidth / gridWidth});
    MenuScreen::SetWorldY(*plane, (cellsTop + cellsBottom) / 2);
    for (Transform* page : plane->transform().children()) {
        std::vector<WorldButton*> cells;
        for (Transform* child : page->children())
            if (auto* c = child->gameObject().GetComponent<WorldButton>()) cells.push_back(c);
        // Places follow the level numbers, whatever order the children have in the scene.
        std::sort(cells.begin(), cells.end(),
                  [](auto* a, auto* b) { return a->worldNo < b->worldNo; });
        for (std::size_t i = 0; i < cells.size(); ++i) {
            const int col = static_cast<int>(i) % columns, row = static_cast<int>(i) / columns;
            Transform& t = cells[i]->transform();
            // The grid is centred on its page: of five columns the first stands at -2 * 2.2 and
            // the last at 2 * 2.2, and of two rows the upper one at 0.5 * 1.45, each times the
            // scale.
            t.SetLocalPosition({(col - (columns - 1) / 2.0f) * cellSpacing.x * scale,
                                ((rows - 1) / 2.0f - row) * cellSpacing.y * scale,
                                t.localPosition().z});
            t.SetLocalScale({scale, scale, 1});
            // The button holds an original scale of its own, which has to follow the new layout.
            cells[i]->SetOriginalScale(t.localScale());
        }
    }
    // The bars' ends stand a little beyond the grid's outer edges, inside the safe area.
    const float edge = std::min(halfWidth, gridWidth * scale / 2 + kBarOverhang) / barScale;
    LayOutTopBar(topBar, edge, wide);
    if (bottomBar) {
        for (const char* name : {"PreviousButton", "NextButton"})
            if (GameObject* arrow = Util::FindInChildren(*bottomBar, name)) {
                // The measured half width includes the bar's scale, so it is brought to local
                // units before it is set against edge.
                const float half = MenuScreen::HalfWidth(*arrow) / barScale;
                Vector3 p = arrow->transform().localPosition();
                // The arrow's outer side, not its centre, meets the edge: "PreviousButton" on the
                // left, "NextButton" on the right.
                p.x = (name[0] == 'P' ? -1.0f : 1.0f) * (edge - half);
                arrow->transform().SetLocalPosition(p);
            }
    }
}

// Works in the bar's local units, so the bar must already have its final scale, and edge must be
// given in those units. Without a back button the heading is placed from the left edge itself.
void WorldSelectScreenController::LayOutTopBar(GameObject* bar, float edge, bool wide) {
    if (!bar) return;
    GameObject* back = Util::FindInChildren(*bar, "MainMenuButton");
    float backRight = -edge;
    if (back) {
        const float half = MenuScreen::HalfWidth(*back) / bar->transform().localScale().x;
        Vector3 p = back->transform().localPosition();
        back->transform().SetLocalPosition({-edge + half, p.y, p.z});
        backRight = -edge + 2 * half;
    }
    // The heading stands in the middle of a wide screen, and beside the back button on a
    // narrow one, where the star count needs the room on its right.
    if (GameObject* heading = Util::FindInChildren(*bar, "Heading")) {
        // Half the text's width turns the wanted left end into a centre. With the back button's
        // right side at -1.9 and a text 1.6 wide, a narrow screen puts the heading at -1.9 + 0.08
        // + 0.8 = -1.02.
        float half = 0;
        if (GameObject* text = Util::FindInChildren(*heading, "Text"))
            if (auto* mesh = text->GetComponent<TextMesh>()) half = mesh->blockSize().x / 2;
        Vector3 p = heading->transform().localPosition();
        heading->transform().SetLocalPosition({wide ? 0.0f : backRight + kBarGap + half, p.y, p.z});
    }
    if (GameObject* total = Util::FindInChildren(*bar, "StarTotal")) {
        Vector3 p = total->transform().localPosition();
        total->transform().SetLocalPosition({edge, p.y, p.z});
    }
}

// Takes the first cell that has a box as the measure for the whole grid. The fixed size at the end
// keeps the layout's divisions away from zero when no such cell exists.
Vector2 WorldSelectScreenController::CellSize() const {
    for (int level = 1; level <= GameController::numberOfLevels; ++level)
        if (const WorldButton* c = Cell(level))
            if (const auto* box = c->GetComponent<BoxCollider>())
                return {box->size().x, box->size().y};
    return {2.05f, 1.42f};
}

void WorldSelectScreenController::HandleButtonClick(GenericButton& button) {
    const std::string& name = button.gameObject().name();
    // Matches "Rate" anywhere in the name, while the title button needs its exact name.
    if (name.find("Rate") != std::string::npos) PolicyLink::OpenRateLink();
    if (name == "MainMenuButton") {
        ScreenController::LoadThroughLoadingScene("TitleScene");
    }
}

// Returns true for "BackButton" even when the target or the controller is absent, which keeps Left
// and Right from going on to StepLevel. Other buttons give false and are left to the caller.
bool WorldSelectScreenController::TabFromBackButton(GenericButton& button, const char* firstPage,
                                                    const char* otherPages) {
    if (button.gameObject().name() != "BackButton") return false;
    ButtonController* keys = buttonController.Get();
    GameObject* target = World::Find(activePageNumber == 1 ? firstPage : otherPages);
    if (keys && target)
        if (auto* b = target->GetComponent<GenericButton>()) keys->SetActiveButton(b);
    return true;
}

// The back button is tried first; StepLevel then takes cells and gives false for the rest.
bool WorldSelectScreenController::HandleTabbingLeft(GenericButton& b) {
    return TabFromBackButton(b, "6", "16") || StepLevel(b, -1);
}
bool WorldSelectScreenController::HandleTabbingRight(GenericButton& b) {
    return TabFromBackButton(b, "10", "20") || StepLevel(b, 1);
}
// Up and Down take over only the back button; for a cell they return false.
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
