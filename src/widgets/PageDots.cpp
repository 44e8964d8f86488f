/*
 * Keeps a row of dot sprites in step with a paging plane. Every late frame the plane's page count
 * and index are compared with the cached pages_ and shown_: a new count lays the row out again,
 * and a new index recolours it.
 */
#include "widgets/PageDots.h"

#include <algorithm>
#include <vector>

#include "platform/GameObject.h"
#include "platform/Registration.h"
#include "platform/SpriteRenderer.h"
#include "widgets/SwipingPlane.h"

namespace {
std::vector<SpriteRenderer*> Dots(Transform& row) {
    std::vector<SpriteRenderer*> dots;
    for (Transform* child : row.children())
        if (auto* sprite = child->gameObject().GetComponent<SpriteRenderer>())
            dots.push_back(sprite);
    return dots;
}
}  // namespace

void PageDots::OnStart() {
    Arrange();
}

void PageDots::Arrange() {
    const SwipingPlane* p = plane.Get();
    pages_ = p ? p->pageCount() : 0;
    std::vector<SpriteRenderer*> dots = Dots(transform());
    // With more pages than dots, the later pages have no dot to light.
    const int shown = std::min(pages_, static_cast<int>(dots.size()));
    for (int i = 0; i < static_cast<int>(dots.size()); ++i) {
        GameObject& dot = dots[static_cast<std::size_t>(i)]->gameObject();
        dot.SetActive(i < shown);
        const Vector3 at = dot.transform().localPosition();
        // Centres the visible dots: three at spacing 0.3 land at -0.3, 0 and 0.3.
        dot.transform().SetLocalPosition(
            {(static_cast<float>(i) - (static_cast<float>(shown) - 1) / 2) * spacing, at.y, at.z});
    }
    // Makes the next OnLateFrame recolour even if the page index stayed the same.
    shown_ = -1;
}

void PageDots::OnLateFrame() {
    const SwipingPlane* p = plane.Get();
    if (!p) return;
    if (p->pageCount() != pages_) Arrange();
    if (p->currentPageIndex == shown_) return;
    shown_ = p->currentPageIndex;
    std::vector<SpriteRenderer*> dots = Dots(transform());
    for (std::size_t i = 0; i < dots.size(); ++i)
        dots[i]->SetColor(static_cast<int>(i) == shown_ ? onColor : offColor);
}

void PageDots::Describe(TypeBuilder<PageDots>& t) {
    t.field("plane", &PageDots::plane)
        .field("spacing", &PageDots::spacing)
        .field("onColor", &PageDots::onColor)
        .field("offColor", &PageDots::offColor);
}
