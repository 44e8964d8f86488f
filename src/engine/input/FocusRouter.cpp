/*
 * Hands the engine's key step to FocusOwner, which holds the focus state.
 */
#include "engine/input/FocusRouter.h"

#include "platform/FocusOwner.h"

void FocusRouter::RouteKeys() {
    FocusOwner::Route();
}
