#pragma once
// The level grid's WATCH badges: each cell of a level whose best round is kept (and can be
// played on this screen) gets a copy of the badge on its foot. The badge is a button of its
// own; the keys reach it down from its cell.
#include "platform/Component.h"
#include "platform/ObjectRef.h"
#include "platform/TypeRegistry.h"

class WatchBadges : public Component {
public:
    /// The badge copied onto each cell, placed by its own local position.
    ObjectRef badge;

    void OnStart() override;
    static void Describe(TypeBuilder<WatchBadges>& t);
};
