#pragma once
// The pictures of the menus: the sign with the game's name, the tent behind the menus, the
// stack of cans, the level cells and the wide buttons.
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "Canvas.h"

class MenuPictures {
public:
    /// Name and maker of every menu picture, in a fixed order.
    static std::vector<std::pair<std::string, std::function<Canvas()>>> Makers();
};
