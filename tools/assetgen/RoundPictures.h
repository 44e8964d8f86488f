#pragma once
// The pictures of the round's score card: the ball and can counter icons.
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "Canvas.h"

class RoundPictures {
public:
    /// Name and maker of every score-card picture, in a fixed order.
    static std::vector<std::pair<std::string, std::function<Canvas()>>> Makers();
};
