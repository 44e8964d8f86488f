/*
 * Slides a row of pages sideways and settles on one. A press stops the running slide, a drag moves
 * the plane, and a release leaves its travel in mousePosDiff for the next OnFrame, which picks the
 * target page. Paging by swipe, arrow button or TurnPage ends in FocusToPageNumber, then
 * focusToPage, then onDoneFocusing for the arrows. currentPageIndex counts from 0 and page numbers
 * from 1. Numbers come from object names while CurrentPage indexes the list sorted by x, so the
 * names must number the pages from left to right without gaps.
 */
#include "widgets/SwipingPlane.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "platform/Camera.h"
#include "platform/GameObject.h"
#include "platform/Registration.h"
#include "platform/Screen.h"
#include "platform/Time.h"
#include "platform/Trace.h"
#include "platform/Tween.h"
#include "platform/World.h"

namespace {
constexpr const char* kFocusTween = "SwipingPlaneFocus";

ComponentRef<GenericButton> ButtonOn(const char* objectName) {
    GameObject* o = World::Find(objectName);
    return o ? ComponentRef<GenericButton>(o->GetComponent<GenericButton>()) : nullptr;
}

}  // namespace

void SwipingPlane::Describe(TypeBuilder<SwipingPlane>& t) {
    // The slide's onComplete names onDoneFocusing as a string, so it has to be registered here.
    t.field("currentPageIndex", &SwipingPlane::currentPageIndex)
        .call("onDoneFocusing", &SwipingPlane::onDoneFocusing);
}

void SwipingPlane::OnCreate() {
    backButton = ButtonOn("BackButton");
    previousButton = ButtonOn("PreviousButton");
    nextButton = ButtonOn("NextButton");
    std::vector<PageContainer*> pages = World::FindObjectsOfType<PageContainer>(true);
    // Page indexes follow the x position, not the order in which the objects are found; pages at
    // equal x keep their found order.
    std::stable_sort(pages.begin(), pages.end(), [](PageContainer* a, PageContainer* b) {
        return a->transform().position().x < b->transform().position().x;
    });
    pageContainerArrayList.assign(pages.begin(), pages.end());
    if (Camera* camera = Camera::main()) {
        topLeftPosition = camera->ScreenToWorldPoint(Vector3(0, 0, 0));
        topRightPosition =
            camera->ScreenToWorldPoint(Vector3(static_cast<float>(Screen::width()), 0, 0));
    }
    // The full span between the left and right screen edges, as converted at depth 0; OnFrame
    // derives its swipe threshold from it.
    halfScreenDistance = topRightPosition.x - topLeftPosition.x;
    HideHighlighters();
    SetShown(nextButton, true);
    SetShown(previousButton, false);
}

void SwipingPlane::SetShown(const ComponentRef<GenericButton>& button, bool shown) {
    if (GenericButton* b = button.Get()) b->SetActive(shown);
}

void SwipingPlane::HideHighlighters() {
    for (const auto& page : pageContainerArrayList)
        if (PageContainer* p = page.Get())
            if (Transform* h = p->transform().Find("Highlighter")) h->gameObject().SetActive(false);
}

int SwipingPlane::GetPageNumberFromPage(const PageContainer* container) const {
    if (!container) return -1;
    const std::string& name = container->gameObject().name();
    // The number starts after the first four characters, which are not checked: Page3 gives 3,
    // while Page alone, Page3b or a number too large for int gives 0.
    if (name.size() <= 4) return 0;
    int number = 0;
    const char* begin = name.data() + 4;
    const char* end = name.data() + name.size();
    auto [ptr, ec] = std::from_chars(begin, end, number);
    return ec == std::errc() && ptr == end ? number : 0;
}

int SwipingPlane::GetPageNumberForObject(const GameObject* objectToFind) const {
    if (!objectToFind) return -1;
    for (std::size_t i = 0; i < pageContainerArrayList.size(); ++i)
        if (PageContainer* p = pageContainerArrayList[i].Get())
            if (objectToFind->transform().parent() == &p->transform())
                return static_cast<int>(i) + 1;
    return -1;
}

void SwipingPlane::FocusToPageNumber(int pageNumber, float tweenDuration, bool shouldTween) {
    for (const auto& page : pageContainerArrayList) {
        PageContainer* p = page.Get();
        if (!p || GetPageNumberFromPage(p) != pageNumber) continue;
        // Set before focusToPage, since the path without a tween calls onDoneFocusing at once and
        // that reads the index. A number that no page carries leaves index and position alone,
        // which is what stops the arrows at either end.
        currentPageIndex = pageNumber - 1;
        Trace::Event("page shown", {{"plane", name()}, {"page", p->name()}});
        focusToPage(p->gameObject(), tweenDuration, shouldTween);
    }
}

void SwipingPlane::focusToPage(GameObject& page, float tweenDuration, bool shouldTween) {
    // Compared before lastFocused_ is overwritten below; it tells a snap back to the same page
    // from a real turn.
    bool same = lastFocused_.Get() == &page;
    // Two slides running at once would both set the plane's position.
    Tweens::StopByName(gameObject(), kFocusTween);
    lastFocused_ = page.ref();
    const Transform& pt = page.transform();
    // Moves the plane opposite to the page's offset: a page at local x 12 with scale 1 sends the
    // plane to x -12.
    float x = -pt.localPosition().x / pt.localScale().x;
    Vector3 at = transform().position();
    if (shouldTween) {
        TweenSettings s;
        // A duration of -1 asks for the default: a quarter second at even speed when settling
        // back, one second with a slight overshoot for a new page.
        s.time = tweenDuration != -1 ? tweenDuration : (same ? 0.25f : 1.0f);
        s.ease = same ? Ease::linear : Ease::easeOutBack;
        s.name = kFocusTween;
        s.onComplete = "onDoneFocusing";
        Tweens::MoveTo(gameObject(), Vector3(x, at.y, at.z), s);
    } else {
        transform().SetPosition(Vector3(x, at.y, at.z));
        // No tween means no completion call, so the arrows are updated here.
        onDoneFocusing();
    }
    HideHighlighters();
}

void SwipingPlane::onDoneFocusing() {
    int count = static_cast<int>(pageContainerArrayList.size());
    // With three pages, index 0 shows just the next arrow, index 1 both, and index 2 just the
    // previous one.
    SetShown(previousButton, currentPageIndex > 0);
    SetShown(nextButton, currentPageIndex < count - 1);
}

void SwipingPlane::HandleButtonClick(GenericButton& button) {
    // Page numbers are one above the index, so from index 1 next asks for page 3 and previous for
    // page 1.
    if (button.name() == "NextButton")
        FocusToPageNumber(currentPageIndex + 2, -1, true);
    else if (button.name() == "PreviousButton")
        FocusToPageNumber(currentPageIndex, -1, true);
    onDoneFocusing();
}

void SwipingPlane::OnPointerPress() {
    if (DialogInFront()) return;
    bTranslating = false;
    v3StartPos = v3LastPos = GetHitPoint();
    fStartTime = static_cast<float>(Time::time());
    // Otherwise the slide would go on pulling the plane while the finger holds it.
    Tweens::StopByName(gameObject(), kFocusTween);
}

void SwipingPlane::OnPointerDrag() {
    if (DialogInFront()) return;
    Vector3 p = GetHitPoint();
    // The plane trails the finger by the first half unit, so a tap does not nudge the pages.
    if (std::fabs(p.x - v3StartPos.x) > 0.5f) {
        Vector3 at = transform().position();
        transform().SetPosition(Vector3(at.x + p.x - v3LastPos.x, at.y, at.z));
    }
    // Updated within the first half unit too, so the plane then moves by the latest step instead
    // of jumping the whole distance.
    v3LastPos.x = p.x;
    // The arrows return through onDoneFocusing once a page settles.
    if (std::fabs(v3LastPos.x - v3StartPos.x) > 1.0f) {
        SetShown(nextButton, false);
        SetShown(previousButton, false);
    }
}

void SwipingPlane::OnPointerRelease() {
    v3Delta = v3LastPos - v3StartPos;
    mousePosDiff = v3Delta.x;
    // With no travel the current page is focused again, which finishes a slide that the press had
    // stopped halfway.
    if (mousePosDiff != 0)
        bTranslating = true;
    else
        FocusToPageNumber(currentPageIndex + 1, -1, true);
}

void SwipingPlane::OnFrame() {
    if (!bTranslating) return;
    // Cleared first, so one release leads to one decision.
    bTranslating = false;
    if (currentPageIndex == -1) return;

    const Camera* camera = Camera::main();
    PageContainer* nearest = nullptr;
    // Also a limit: a page this far from the camera or farther is not considered.
    float best = 90000;
    for (const auto& page : pageContainerArrayList) {
        PageContainer* p = page.Get();
        if (!p || !camera) continue;
        float d = glm::distance(p->transform().position(), camera->transform().position());
        if (d < best) {
            best = d;
            nearest = p;
        }
    }
    if (!nearest) return;
    int count = static_cast<int>(pageContainerArrayList.size());
    int target;
    // If the current page is still the nearest, the length of the swipe decides; if the drag has
    // already brought another page nearer, that page is taken whatever the length.
    if (GetPageNumberFromPage(nearest) == currentPageIndex + 1) {
        // An eighth of the span: with 8 units the threshold is 1, so a drag of -1.5 turns forward
        // and one of 0.8 settles back.
        if (std::fabs(mousePosDiff) > halfScreenDistance * 0.125f)
            currentPageIndex += mousePosDiff < 0 ? 1 : -1;  // a swipe to the left turns forward
        // A swipe past the first or last page settles on that page again.
        currentPageIndex = std::clamp(currentPageIndex, 0, std::max(count - 1, 0));
        target = currentPageIndex + 1;
    } else {
        target = GetPageNumberFromPage(nearest);
        currentPageIndex = target - 1;
    }
    FocusToPageNumber(target, -1, true);
}

bool SwipingPlane::TurnPage(int step) {
    const int count = pageCount();
    if (count == 0) return false;
    // A step too far stops at the end: from index 1 of 3, a step of 5 turns to index 2. At index 0
    // a step of -1 changes nothing and returns false.
    const int to = std::clamp(currentPageIndex + step, 0, count - 1);
    if (to == currentPageIndex) return false;
    FocusToPageNumber(to + 1, -1, true);
    return true;
}

PageContainer* SwipingPlane::PageOf(const GameObject& object) const {
    // Looks one level up only, so an object nested deeper in a page gives null.
    const Transform* parent = object.transform().parent();
    for (const auto& page : pageContainerArrayList)
        if (PageContainer* p = page.Get(); p && parent == &p->transform()) return p;
    return nullptr;
}

PageContainer* SwipingPlane::CurrentPage() const {
    // Covers an index of -1 and an empty list; the result can also be null when the page object is
    // gone.
    if (currentPageIndex < 0 || currentPageIndex >= pageCount()) return nullptr;
    return pageContainerArrayList[static_cast<std::size_t>(currentPageIndex)].Get();
}
