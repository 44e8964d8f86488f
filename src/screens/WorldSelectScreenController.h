#pragma once
// The screen of "WorldSelectScene": level cells on pages that swipe sideways, a bar above them
// with the way back to the title, and a bar below.
#include "platform/Math.h"
#include "platform/ObjectRef.h"
#include "platform/TypeRegistry.h"
#include "screens/ScreenController.h"

class SwipingPlane;

class WorldSelectScreenController : public ScreenController {
public:
    ObjectRef cantPlayLevelDialog;
    ComponentRef<SwipingPlane> swipingPlane;
    int activePageNumber = 1;
    Vector2 cellSpacing{2.2f, 1.45f};
    float wideCellScale = 1.35f;

    void OnStart() override;
    void OnFrame() override;
    /// Lays the cells of every page out for the screen's shape: two columns of five on a tall
    /// screen, five columns of two, larger, on a wide one.
    void AdjustPositions() override;
    void HandleButtonClick(GenericButton& button) override;
    bool HandleTabbingLeft(GenericButton& button) override;
    bool HandleTabbingRight(GenericButton& button) override;
    bool HandleTabbingUp(GenericButton& button) override;
    bool HandleTabbingDown(GenericButton& button) override;

    static void Describe(TypeBuilder<WorldSelectScreenController>& t);

private:
    bool TabFromBackButton(GenericButton& button, const char* firstPage, const char* otherPages);
};
