// The flow between the menu scenes, driven by clicks and keys the way a player goes: from the
// first scene to the title, from the title's play button to level 1 or to the grid, from a cell
// to its level, back keys straight to the title, and the loading scene's own fallback.
#include "MenuFixture.h"

#include "gameplay/LevelManager.h"
#include "platform/KeyValueStore.h"
#include "screens/LoadingScreenController.h"

namespace {

struct Step {
    enum Kind { Click, Back } kind;
    const char* target;
};

struct FlowCase {
    const char* name;
    int starsOnLevel1;
    const char* start;
    std::vector<Step> steps;
    /// Scenes loaded after the start, in order.
    std::vector<std::string> expected;
};

class SceneFlowTest : public MenuTest {};

TEST_F(SceneFlowTest, ClicksAndBackKeysLeadWhereTheFlowTableSays) {
    const std::vector<FlowCase> cases = {
        {"first run: the title, then play leads to level 1",
         0,
         "FirstScene",
         {{Step::Click, "PlayButton"}},
         {"TitleScene", "LoadingScene", "level-1"}},
        {"with a star on level 1 play leads to the grid",
         1,
         "TitleScene",
         {{Step::Click, "PlayButton"}},
         {"LoadingScene", "WorldSelectScene"}},
        {"a cell leads to its level",
         1,
         "WorldSelectScene",
         {{Step::Click, "level-2"}},
         {"LoadingScene", "level-2"}},
        {"a locked cell leads nowhere", 0, "WorldSelectScene", {{Step::Click, "level-5"}}, {}},
        {"the grid's main-menu button goes through the loading scene",
         1,
         "WorldSelectScene",
         {{Step::Click, "MainMenuButton"}},
         {"LoadingScene", "TitleScene"}},
        {"casual play from the play menu",
         0,
         "TitleScene",
         {{Step::Click, "CasualButton"}},
         {"LoadingScene", "casualMode"}},
        {"back key on the grid goes straight to the title",
         1,
         "WorldSelectScene",
         {{Step::Back, nullptr}},
         {"TitleScene"}},
        {"back key on the game-won screen",
         0,
         "GameWonScene",
         {{Step::Back, nullptr}},
         {"TitleScene"}},
        {"back key on the help screen", 0, "HelpScene", {{Step::Back, nullptr}}, {"TitleScene"}},
        {"back key on the win screen", 0, "WinGameScene", {{Step::Back, nullptr}}, {"TitleScene"}},
        {"game won: main menu button",
         0,
         "GameWonScene",
         {{Step::Click, "MainMenuButton"}},
         {"TitleScene"}},
        {"the loading scene with no name loads the title", 0, "LoadingScene", {}, {"TitleScene"}},
    };
    for (const FlowCase& c : cases) {
        SCOPED_TRACE(c.name);
        Start();
        if (c.starsOnLevel1 > 0) LevelManager::SetNumberOfStars(1, c.starsOnLevel1);
        trace.events.clear();
        log.errors.clear();
        Open(c.start);
        Settle(150);
        for (const Step& s : c.steps) {
            if (s.kind == Step::Click)
                Click(s.target, 120);
            else
                Key(KeyCode::Escape, 60);
        }
        std::vector<std::string> expected = {c.start};
        expected.insert(expected.end(), c.expected.begin(), c.expected.end());
        EXPECT_EQ(ScenesLoaded(), expected);
        EXPECT_EQ(NotClickable(), std::vector<std::string>{});
        EXPECT_EQ(log.errors, std::vector<std::string>{});
    }
}

}  // namespace
