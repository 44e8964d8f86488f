#pragma once
// What drawing a scene takes before its first frame: the textures it draws with and the
// programs of the drawers and mesh variants it uses. Gathered when the scene's objects are
// built, and made ready over the frames before the scene shows.
#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

class Drawer;
class OverlayDrawer;

struct RenderNeeds {
    std::vector<std::string> textures;
    std::vector<Drawer*> drawers;          // whose programs are built
    std::vector<OverlayDrawer*> overlays;  // likewise
    bool sky = false;
    bool shadow = false;

    void AddTexture(std::string_view name) {
        if (!name.empty() && std::find(textures.begin(), textures.end(), name) == textures.end())
            textures.emplace_back(name);
    }
    template <typename T>
    static void AddOnce(std::vector<T>& list, T item) {
        if (std::find(list.begin(), list.end(), item) == list.end()) list.push_back(item);
    }
};
