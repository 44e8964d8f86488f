#pragma once
// The WATCH badge on a level cell: it plays the player's kept best round of the cell's level
// as a demo, from the level's start, after which the level is the player's.
#include "platform/TypeRegistry.h"
#include "widgets/RubberButton.h"

class WatchCellButton : public RubberButton {
public:
    void DoneZoomOut() override;
    static void Describe(TypeBuilder<WatchCellButton>& t);
};
