/*
 * Copies one badge object onto the unlocked cells whose level has a watchable round, at the
 * badge's own local position; without a badge it does nothing.
 */
#include "screens/WatchBadges.h"

#include "gameplay/KeptRoundScreens.h"
#include "platform/GameObject.h"
#include "platform/World.h"
#include "screens/WorldButton.h"

void WatchBadges::Describe(TypeBuilder<WatchBadges>& t) {
    t.field("badge", &WatchBadges::badge);
}

void WatchBadges::OnStart() {
    const GameObject* original = badge.Get();
    if (!original) return;
    for (WorldButton* cell : World::FindObjectsOfType<WorldButton>()) {
        // WorldButton::OnCreate sets both values, so it must have run before this.
        if (cell->isLocked || !WatchableRound(cell->worldNo)) continue;
        Vector3 place = original->transform().localPosition();
        if (GameObject* copy = World::Instantiate(*original, &cell->transform())) {
            copy->transform().SetLocalPosition(place);
            copy->SetActive(true);
        }
    }
}
