// The explorer walks the menus through the scripted pointer and key path and finds every screen
// with nothing broken on the way.
#include "app/Explorer.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

bool Has(const std::vector<std::string>& v, const std::string& s) {
    return std::find(v.begin(), v.end(), s) != v.end();
}

TEST(ExplorerTest, WalksTheCameraPanelMenuToEveryPanelAndLevel) {
    AppOptions o;
    o.contentDir = TINCAN_CONTENT_DIR;
    o.scene = "MainMenuScene";
    ExplorerReport report = Explorer(o).Run();
    EXPECT_TRUE(report.errors.empty()) << report.SummaryJson();
    EXPECT_TRUE(report.deadEnds.empty()) << report.SummaryJson();
    std::vector<std::string> reached;
    int panels = 0;
    for (const auto& s : report.states) {
        reached.push_back(s.scene);
        if (s.scene == "MainMenuScene") ++panels;
    }
    // Play menu, credits, modes, levels and the logo the back key leads to.
    EXPECT_EQ(panels, 5);
    for (const char* scene : {"level-1", "level-2", "casualMode"}) EXPECT_TRUE(Has(reached, scene));
    // Every menu panel was left by each of its buttons and by the back key.
    for (const auto& s : report.states) {
        if (s.leaf) continue;
        auto from = std::count_if(report.edges.begin(), report.edges.end(),
                                  [&](const ExplorerEdge& e) { return e.from == s.id; });
        EXPECT_EQ(from, static_cast<long>(s.buttons.size()) + 1) << report.StateJson(s);
    }
}

}  // namespace
