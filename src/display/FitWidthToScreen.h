#pragma once
// As FitToScreen, but fits only the width, and only width changes trigger a new fit.
#include "display/FitToScreen.h"

class FitWidthToScreen : public FitToScreen {
public:
    void AdjustPositions() override;
    void OnFrame() override;
};
