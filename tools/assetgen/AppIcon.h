#pragma once
// The game's icon for desktops and launchers: a pyramid of three cans on the booth's counter under
// the tent's stripes, with the ball flying in. Drawn for each size of the icon theme rather than
// scaled from one picture, so the small ones keep clean edges and drop detail they cannot hold.
#include <vector>

#include "Canvas.h"

class AppIcon {
public:
    /// The square sizes, in pixels, that the desktop's icon theme looks for.
    static const std::vector<int>& Sizes();
    /// The icon at size x size pixels, transparent round its rounded tile.
    static Canvas Draw(int size);
};
