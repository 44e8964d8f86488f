// The explorer walks the menus through the scripted pointer and key path and finds every screen
// with nothing broken on the way.
#include "app/Explorer.h"

#include "engine/sqlite/SqliteStore.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <filesystem>

namespace {

bool Has(const std::vector<std::string>& v, const std::string& s) {
    return std::find(v.begin(), v.end(), s) != v.end();
}

TEST(ExplorerTest, WalksTheCameraPanelMenuToEveryPanelAndLevel) {
    AppOptions o;
    o.contentDir = TINCAN_CONTENT_DIR;
    o.scene = "MainMenuScene";
    o.dt = 1.0 / 30;  // the menus run at 30 frames a second on a phone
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

// From the first scene: every menu screen is reached, nothing logs an error, and every screen has
// a way back to the title. The title's three panels are three states, and the consent dialog's
// two pages, opened from the info panel, two more, and the options dialog opened from there one
// more; signed in to the games service the play menu is another, and the card of its records one
// more.
void ExpectACleanWalk(const std::string& dataDir, const std::vector<std::string>& scenes) {
    AppOptions o;
    o.contentDir = TINCAN_CONTENT_DIR;
    o.dataDir = dataDir;
    o.dt = 1.0 / 30;
    ExplorerReport report = Explorer(o).Run();
    EXPECT_TRUE(report.errors.empty()) << report.SummaryJson();
    EXPECT_TRUE(report.deadEnds.empty()) << report.SummaryJson();
    for (const auto& scene : scenes) EXPECT_TRUE(Has(report.scenes, scene)) << scene;
    EXPECT_EQ(std::count_if(report.states.begin(), report.states.end(),
                            [](const ExplorerState& s) { return s.scene == "TitleScene"; }),
              8);
}

TEST(ExplorerTest, FirstRunWalksEveryMenuWithNoErrorsAndNoDeadEnds) {
    ExpectACleanWalk("", {"FirstScene", "TitleScene", "LoadingScene", "level-1", "casualMode"});
}

// With a star on level 1 the play button leads to the grid: all its pages are walked too.
TEST(ExplorerTest, WithLevelOneWonTheWalkCoversTheGridAndItsPages) {
    namespace fs = std::filesystem;
    const fs::path saved = FreshTempDir("tincan-explore-saved");
    {
        auto store = SqliteStore::Open((saved / "store.db").string());
        store->SetInt("level-1", 2);
        store->Flush();
    }
    ExpectACleanWalk(saved.string(), {"FirstScene", "TitleScene", "LoadingScene",
                                      "WorldSelectScene", "level-1", "level-2"});
    fs::remove_all(saved);
}

}  // namespace

namespace {
// A player's sixth start: the title asks for a rating before anything else. Each of the dialog's
// three answers leads back to the title without it, and the rest of the walk is as clean.
TEST(ExplorerTest, OnTheStartThatPromptsTheRateDialogIsWalkedToo) {
    namespace fs = std::filesystem;
    const fs::path saved = FreshTempDir("tincan-explore-rate");
    {
        auto store = SqliteStore::Open((saved / "store.db").string());
        store->SetString("GDPR_npa", "npa");
        store->SetInt("rate_dialog_number_of_runs_since_prompt", 5);
        store->Flush();
    }
    AppOptions o;
    o.contentDir = TINCAN_CONTENT_DIR;
    o.dataDir = saved.string();
    o.dt = 1.0 / 30;
    ExplorerReport report = Explorer(o).Run();
    fs::remove_all(saved);
    EXPECT_TRUE(report.errors.empty()) << report.SummaryJson();
    EXPECT_TRUE(report.deadEnds.empty()) << report.SummaryJson();
    auto dialog =
        std::find_if(report.states.begin(), report.states.end(),
                     [](const ExplorerState& s) { return s.dialog == "RateDialogController"; });
    ASSERT_NE(dialog, report.states.end()) << report.SummaryJson();
    EXPECT_EQ(dialog->scene, "TitleScene");
    ASSERT_EQ(dialog->buttons.size(), 3u) << report.StateJson(*dialog);
    for (const char* answer : {"RateNowButton", "LaterButton", "NeverButton"}) {
        SCOPED_TRACE(answer);
        auto edge =
            std::find_if(report.edges.begin(), report.edges.end(), [&](const ExplorerEdge& e) {
                return e.from == dialog->id && e.action.target.find(answer) != std::string::npos;
            });
        ASSERT_NE(edge, report.edges.end());
        const ExplorerState& after = report.states[static_cast<std::size_t>(edge->to)];
        EXPECT_EQ(after.scene, "TitleScene");
        EXPECT_EQ(after.dialog, "");
    }
    EXPECT_TRUE(Has(report.scenes, "WorldSelectScene") || Has(report.scenes, "level-1"));
}
}  // namespace

namespace {
// On an iPhone whose tracking status is still open, the first screen is the tracking explainer;
// its button leads on to the consent question and from there the walk is the desktop's.
TEST(ExplorerTest, OnASimulatedIPhoneTheTrackingExplainerComesFirstAndLeadsOn) {
    AppOptions o;
    o.contentDir = TINCAN_CONTENT_DIR;
    o.dt = 1.0 / 30;
    o.devicePlatform = "ios";
    ExplorerReport report = Explorer(o).Run();
    EXPECT_TRUE(report.errors.empty()) << report.SummaryJson();
    EXPECT_TRUE(report.deadEnds.empty()) << report.SummaryJson();
    ASSERT_FALSE(report.states.empty());
    const ExplorerState& start = report.states.front();
    EXPECT_EQ(start.scene, "FirstScene");
    ASSERT_EQ(start.buttons.size(), 1u) << report.StateJson(start);
    EXPECT_NE(start.buttons[0].find("AppTrackingTransparencyScreen"), std::string::npos);
    auto next = std::find_if(report.edges.begin(), report.edges.end(), [&](const ExplorerEdge& e) {
        return e.from == start.id && e.action.target == start.buttons[0];
    });
    ASSERT_NE(next, report.edges.end());
    const ExplorerState& consent = report.states[static_cast<std::size_t>(next->to)];
    EXPECT_EQ(consent.scene, "FirstScene");
    EXPECT_TRUE(std::any_of(consent.buttons.begin(), consent.buttons.end(), [](const auto& b) {
        return b.find("GDPRDialogController") != std::string::npos;
    })) << report.StateJson(consent);
    EXPECT_TRUE(Has(report.scenes, "TitleScene"));
}
}  // namespace

// By keys alone (arrows, Return, Escape): from a first start every screen the pointer reaches is
// reached too, with no dead end, and the states tell where the focus rests.
TEST(ExplorerKeysTest, AFirstRunByKeysReachesEveryScreenThePointerReaches) {
    AppOptions o;
    o.contentDir = TINCAN_CONTENT_DIR;
    o.dt = 1.0 / 30;
    o.keys = true;
    ExplorerReport report = Explorer(o).Run();
    EXPECT_TRUE(report.errors.empty()) << report.SummaryJson();
    EXPECT_TRUE(report.deadEnds.empty()) << report.SummaryJson();
    EXPECT_TRUE(report.keyless.empty()) << report.SummaryJson();
    EXPECT_GT(report.pointerStates, 5);
    for (const char* scene : {"TitleScene", "level-1", "casualMode"})
        EXPECT_TRUE(Has(report.scenes, scene)) << scene;
    for (const auto& s : report.states) {
        if (!s.leaf && s.ring) {
            EXPECT_FALSE(s.focus.empty()) << report.StateJson(s);
        }
    }
}

// The camera-panel menu of its own takes presses on plain colliders, which no key reaches: its
// panels are keyless, and the walk says so and fails.
TEST(ExplorerKeysTest, ScreensOnlyThePointerReachesAreReportedKeyless) {
    AppOptions o;
    o.contentDir = TINCAN_CONTENT_DIR;
    o.scene = "MainMenuScene";
    o.dt = 1.0 / 30;
    o.keys = true;
    ExplorerReport report = Explorer(o).Run();
    ASSERT_FALSE(report.keyless.empty()) << report.SummaryJson();
    for (const auto& s : report.keyless) EXPECT_NE(s.scene, "") << report.SummaryJson();
    EXPECT_NE(report.SummaryJson().find("\"keyless\":"), std::string::npos);
}
