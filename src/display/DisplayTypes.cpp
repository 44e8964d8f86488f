/*
 * Makes the display components known to the type registry and hooks their shared state into the
 * platform. The one function first registers the component kinds, each under its class name and
 * with its base type, then hands over the functions that reset static state and the check for a
 * TV. Debug2 and PlayerOptions appear only among the resets, since they are not registered as
 * kinds here.
 */
#include "display/DisplayTypes.h"

#include "display/CrossFade.h"
#include "display/Debug2.h"
#include "display/DestroyOnStart.h"
#include "display/FitBoards.h"
#include "display/FitCameraToTarget.h"
#include "display/FitTextToWidth.h"
#include "display/FitToScreen.h"
#include "display/FitWidthToScreen.h"
#include "display/MoveInsideBounds.h"
#include "display/MoveInsideScreen.h"
#include "display/ParallaxNq.h"
#include "display/PillarBox.h"
#include "display/PlayerOptions.h"
#include "display/PulsationScript.h"
#include "display/RotationScript.h"
#include "display/ScorePopupItem.h"
#include "display/ScreenTransition.h"
#include "display/Util.h"
#include "display/WideLayout.h"
#include "platform/FocusOwner.h"
#include "platform/Registration.h"
#include "platform/StaticReset.h"

void RegisterDisplayTypes() {
    // Util stands for the whole list: it is registered first, so finding it means an earlier call
    // came through here, and neither the types nor the resets are added twice.
    if (TypeRegistry::Of<Util>()) return;
    TypeRegistry::Register<Util, Component>("Util");
    TypeRegistry::Register<RotationScript, Component>("RotationScript");
    TypeRegistry::Register<PulsationScript, Component>("PulsationScript");
    TypeRegistry::Register<CrossFade, Component>("CrossFade");
    TypeRegistry::Register<DestroyOnStart, Component>("DestroyOnStart");
    TypeRegistry::Register<ScorePopupItem, Component>("ScorePopupItem");
    TypeRegistry::Register<PillarBox, Component>("PillarBox");
    TypeRegistry::Register<ScreenTransition, Component>("ScreenTransition");
    TypeRegistry::Register<FitCameraToTarget, Component>("FitCameraToTarget");
    TypeRegistry::Register<FitToScreen, Component>("FitToScreen");
    TypeRegistry::Register<FitBoards, Component>("FitBoards");
    TypeRegistry::Register<FitTextToWidth, Component>("FitTextToWidth");
    TypeRegistry::Register<WideLayout, Component>("WideLayout");
    // The one kind here with a base other than Component; its base, FitToScreen, is already
    // registered by this point.
    TypeRegistry::Register<FitWidthToScreen, FitToScreen>("FitWidthToScreen");
    TypeRegistry::Register<MoveInsideBounds, Component>("MoveInsideBounds");
    TypeRegistry::Register<MoveInsideScreen, Component>("MoveInsideScreen");
    TypeRegistry::Register<ParallaxNq, Component>("ParallaxNq");
    StaticReset::Register(&Util::ResetStatics);
    // A TV is driven by its remote from the start: rings and key hints show before any key.
    FocusOwner::SetKeyDeviceCheck(&Util::isTV);
    StaticReset::Register(&Debug2::ResetStatics);
    StaticReset::Register(&ScorePopupItem::ResetStatics);
    StaticReset::Register(&PlayerOptions::ResetStatics);
}
