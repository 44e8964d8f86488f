#pragma once
// Pages horizontally between the PageContainers of the scene (level grids, help pages) and
// snaps to a page after each swipe: a swipe longer than an eighth of the screen's width moves
// one page, a shorter one springs back. Keys page through the key focus: its arrow buttons take
// the focus like any button, and a grid turns its page when the focus leaves the page's edge.
#include <string>
#include <vector>

#include "platform/ObjectRef.h"
#include "widgets/GenericButton.h"
#include "widgets/PageContainer.h"
#include "widgets/PassThroughPlane.h"

class SwipingPlane : public PassThroughPlane {
public:
    /// The buttons on the objects named "BackButton", "PreviousButton" and "NextButton".
    ComponentRef<GenericButton> backButton;
    ComponentRef<GenericButton> previousButton;
    ComponentRef<GenericButton> nextButton;
    int currentPageIndex = 0;
    float mousePosDiff = 0;
    /// Ordered by world x, ascending.
    std::vector<ComponentRef<PageContainer>> pageContainerArrayList;
    Vector3 v3StartPos{0}, v3LastPos{0}, v3Delta{0};
    float fStartTime = 0;
    Vector3 topLeftPosition{0}, topRightPosition{0};
    float halfScreenDistance = 0;
    bool bTranslating = false;

    /// Focuses every page whose number is pageNumber; nothing when none has it.
    void FocusToPageNumber(int pageNumber, float tweenDuration, bool shouldTween);
    /// Centres the page: animated over tweenDuration (-1: 0.25 s for the page already focused,
    /// 1 s otherwise), or at once.
    void focusToPage(GameObject& page, float tweenDuration, bool shouldTween);
    /// Shows the arrow buttons that lead somewhere.
    void onDoneFocusing();
    /// The integer in the page's name from its fifth character on (0 when there is none); -1
    /// for no page.
    int GetPageNumberFromPage(const PageContainer* container) const;
    /// The 1-based place of the first page that has the object as a direct child; -1 for none.
    int GetPageNumberForObject(const GameObject* objectToFind) const;
    /// The arrow buttons: "NextButton" and "PreviousButton" page by one.
    void HandleButtonClick(GenericButton& button) override;
    /// Turns by step pages (clamped to the first and last), animated; false when it was already
    /// at that end.
    bool TurnPage(int step);
    /// The page the object is on (a direct child of a page), or nullptr.
    PageContainer* PageOf(const GameObject& object) const;
    /// The page shown (or being turned to).
    PageContainer* CurrentPage() const;
    int pageCount() const { return static_cast<int>(pageContainerArrayList.size()); }

    void OnCreate() override;
    void OnFrame() override;
    void OnPointerPress() override;
    void OnPointerDrag() override;
    void OnPointerRelease() override;
    static void Describe(TypeBuilder<SwipingPlane>& t);

private:
    static void SetShown(const ComponentRef<GenericButton>& button, bool shown);
    void HideHighlighters();
    ObjectRef lastFocused_;
};
