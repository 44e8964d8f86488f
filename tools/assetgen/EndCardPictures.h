#pragma once
// The pictures of the in-game boards: the score card and pause panels, the ribbon the result
// sits on, and the swipe hint of a first round.
#include <vector>

#include "Pictures.h"

class EndCardPictures {
public:
    static std::vector<NamedPicture> All();
};
