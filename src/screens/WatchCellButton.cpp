/*
 * Finds the level cell that is its direct parent, asks for that level's kept round, files it as a
 * demo request and loads the level's scene; without a cell or a round the press does nothing.
 */
#include "screens/WatchCellButton.h"

#include <optional>
#include <utility>

#include "gameplay/KeptRoundScreens.h"
#include "gameplay/RoundDemo.h"
#include "platform/GameObject.h"
#include "screens/LoadingScreenController.h"
#include "screens/ScreenController.h"
#include "screens/WorldButton.h"

void WatchCellButton::Describe(TypeBuilder<WatchCellButton>&) {}

void WatchCellButton::DoneZoomOut() {
    Transform* parent = transform().parent();
    WorldButton* cell = parent ? parent->gameObject().GetComponent<WorldButton>() : nullptr;
    if (!cell) return;
    std::optional<KeptRound> kept = WatchableRound(cell->worldNo);
    if (!kept) return;
    // Only the tape is moved out, so stars and points can still be read.
    RoundDemo::Request(cell->worldNo, std::move(kept->tape), RoundDemo::Kind::keptRound,
                       kept->stars, kept->points);
    LoadingScreenController::shouldShowInterstitial = false;
    ScreenController::LoadThroughLoadingScene(cell->SceneName());
}
