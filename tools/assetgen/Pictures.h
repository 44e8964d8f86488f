#pragma once
// Every picture the game shows, drawn procedurally.
#include <string>
#include <vector>

#include "Canvas.h"

struct NamedPicture {
    std::string name;
    Canvas canvas;
};

class Pictures {
public:
    /// Every picture, RGBA, in a fixed order.
    static std::vector<NamedPicture> All();
};
