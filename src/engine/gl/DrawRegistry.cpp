/*
 * Holds the process-wide drawers in two containers, a map with one drawer per renderer type and an
 * ordered list of overlays, which every registry method reaches through the two accessor
 * functions.
 */
#include "engine/gl/Drawer.h"

#include <unordered_map>

namespace {
// Built on first use, so a drawer can be added during static initialisation of another source
// file.
std::unordered_map<std::type_index, std::shared_ptr<Drawer>>& Drawers() {
    static std::unordered_map<std::type_index, std::shared_ptr<Drawer>> drawers;
    return drawers;
}
std::vector<std::shared_ptr<OverlayDrawer>>& OverlayList() {
    static std::vector<std::shared_ptr<OverlayDrawer>> overlays;
    return overlays;
}
}  // namespace

void DrawRegistry::AddOverlay(std::shared_ptr<OverlayDrawer> drawer) {
    for (const auto& d : OverlayList())
        if (d == drawer) return;
    OverlayList().push_back(std::move(drawer));
}

void DrawRegistry::RemoveOverlay(const std::shared_ptr<OverlayDrawer>& drawer) {
    std::erase(OverlayList(), drawer);
}

const std::vector<std::shared_ptr<OverlayDrawer>>& DrawRegistry::Overlays() {
    return OverlayList();
}

void DrawRegistry::Add(std::type_index kind, std::shared_ptr<Drawer> drawer) {
    Drawers()[kind] = std::move(drawer);
}

Drawer* DrawRegistry::Find(std::type_index kind) {
    auto it = Drawers().find(kind);
    // A null drawer stored by Add looks the same to the caller as a kind never added.
    return it == Drawers().end() ? nullptr : it->second.get();
}

void DrawRegistry::ReleaseAll() {
    // The drawers stay registered after releasing, so they can serve a new context.
    for (auto& [kind, drawer] : Drawers())
        if (drawer) drawer->ReleaseGl();
    for (auto& overlay : OverlayList()) overlay->ReleaseGl();
}
