#pragma once
// The screen of "WorldSelectScene": level cells on pages that swipe sideways, a bar above them
// with the way back to the title, and a bar below. The key focus starts on the next level to
// play (the first open level not won yet, else the last one played), on its page; Left and
// Right step from level to level and turn the page at its edge, Up and Down move by the cells'
// places; a page turned by a swipe takes the focus with it. The bottom bar's hint tells a player
// on keys what the keys do, and a touch player what a tap does.
#include "platform/Math.h"
#include "platform/ObjectRef.h"
#include "platform/TypeRegistry.h"
#include "screens/ScreenController.h"

class SwipingPlane;
class WorldButton;

class WorldSelectScreenController : public ScreenController {
public:
    ObjectRef cantPlayLevelDialog;
    ComponentRef<SwipingPlane> swipingPlane;
    int activePageNumber = 1;
    Vector2 cellSpacing{2.2f, 1.45f};
    float wideCellScale = 1.35f;

    void OnStart() override;
    void OnFrame() override;
    void OnLateFrame() override;
    /// Lays the screen out for its shape: the bars under the banner's strip and on the safe
    /// area's floor, between them the cells of every page, two columns of five on a tall screen
    /// and five columns of two, larger, on a wide one, as large as the room lets them be; the
    /// bars' buttons and star count at the grid's outer edges.
    void AdjustPositions() override;
    void HandleButtonClick(GenericButton& button) override;
    /// The back key goes to the title directly.
    bool HandleBackKey() override;
    bool HandleTabbingLeft(GenericButton& button) override;
    bool HandleTabbingRight(GenericButton& button) override;
    bool HandleTabbingUp(GenericButton& button) override;
    bool HandleTabbingDown(GenericButton& button) override;

    /// The level the focus starts on: the first open level not won yet (a round won without a
    /// star counts as won), else the last one played, else the furthest open one.
    static int NextLevelToPlay();

    static void Describe(TypeBuilder<WorldSelectScreenController>& t);

private:
    bool TabFromBackButton(GenericButton& button, const char* firstPage, const char* otherPages);
    /// Left and Right from a cell: the level before or after, on its page.
    bool StepLevel(GenericButton& button, int step);
    WorldButton* Cell(int level) const;
    /// Puts the focus on a cell and brings its page into view.
    void FocusCell(WorldButton& cell, bool animate);
    void ShowHint();
    /// The stars won over every level, out of three a level, in the top bar.
    void ShowStarTotal();
    void LayOutTopBar(GameObject* bar, float edge, bool wide);
    /// The size of a cell's box, unscaled.
    Vector2 CellSize() const;
    static constexpr float kBarGap = 0.08f;
    static constexpr float kEdgeInset = 0.025f;  // of the screen's shorter side
    // A landscape screen's cells grow up to this scale where its width allows.
    static constexpr float kWideCellsLargest = 1.6f;
    static constexpr float kBarOverhang = 0.5f;
    static constexpr float kStarBeforeCount = 0.25f;
    int shownPage_ = -1;
    int hintForKeys_ = -1;
};
