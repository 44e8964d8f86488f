// The level grid: what each cell shows from a prepared store, a level without its scene kept
// shut, the hidden unlock, and paging by swipe and by keys.
#include "MenuFixture.h"
#include "support/BrokenContent.h"

#include "display/Util.h"
#include "gameplay/GameController.h"
#include "gameplay/LevelManager.h"
#include "platform/FocusOwner.h"
#include "platform/KeyValueStore.h"
#include "platform/SpriteRenderer.h"
#include "platform/TextMesh.h"
#include "screens/LevelCellText.h"
#include "screens/LoadingScreenController.h"
#include "screens/WorldButton.h"
#include "support/OnScreen.h"
#include "widgets/PageDots.h"
#include "widgets/SwipingPlane.h"

namespace {

// Gives an empty string both when the child is missing and when it has no TextMesh, so a
// comparison with real text fails instead of crashing.
std::string TextOf(GameObject& cell, const char* child) {
    GameObject* o = Util::FindInChildren(cell, child);
    return o && o->GetComponent<TextMesh>() ? o->GetComponent<TextMesh>()->text : "";
}

class LevelGridTest : public MenuTest {
protected:
    // Needs the grid scene to be loaded and to hold a cell for n, since the reference is made from
    // the pointer that Find returns.
    GameObject& Cell(int n) {
        GameObject* o = World::Find("level-" + std::to_string(n));
        EXPECT_NE(o, nullptr) << n;
        return *o;
    }
    bool LockShown(int n) { return Util::FindInChildren(Cell(n), "lock")->activeSelf(); }
    /// The picture of the stars, "" when they are hidden.
    std::string Stars(int n) {
        GameObject* s = Util::FindInChildren(Cell(n), "stars");
        return s->activeSelf() ? s->GetComponent<SpriteRenderer>()->texture.name : "";
    }
};

TEST(LevelCellTextTest, BestScoreAndWinRatioRead) {
    EXPECT_EQ(LevelCellText::Best(1520), "BEST:1520");
    EXPECT_EQ(LevelCellText::Best(0), "BEST:0");
    struct Case {
        int games;
        float ratio;
        const char* text;
    };
    // The ratio is a fraction shown as a percentage with at most two decimals and no trailing
    // zeros: 2/3 reads 66.67 and 0.75 reads 75. Both 0 and 1 take the singular "play".
    for (const Case& c : {Case{0, 0.0f, "0 play, 0% win"}, Case{1, 1.0f, "1 play, 100% win"},
                          Case{3, 2.0f / 3.0f, "3 plays, 66.67% win"},
                          Case{4, 0.75f, "4 plays, 75% win"}, Case{10, 0.35f, "10 plays, 35% win"},
                          // 3.125 % lies half way: the even neighbour wins.
                          Case{32, 1.0f / 32.0f, "32 plays, 3.12% win"}})
        EXPECT_EQ(LevelCellText::WinRatio(c.games, c.ratio), c.text) << c.text;
}

TEST_F(LevelGridTest, CellsShowStarsLocksAndScoresFromTheStore) {
    Start();
    // The store is filled after Start, which builds the runtime, and before Open, so the values
    // are there when the cells load.
    LevelManager::SetNumberOfStars(1, 3);
    LevelManager::SetNumberOfStars(2, 1);
    LevelManager::SetNumberOfStars(4, 5);  // more than three shows three
    Store::SetInt(LevelManager::WorldKey(1), 1520);
    // Two wins and one loss make three games and a ratio of 2/3, read below as 66.67%.
    for (int i = 0; i < 2; ++i) LevelManager::AddWinningGame(1);
    LevelManager::AddLosingGame(1);
    Open("WorldSelectScene");
    Frames(2);

    EXPECT_EQ(Stars(1), "stars_3");
    EXPECT_EQ(Stars(2), "stars_1");
    EXPECT_EQ(Stars(3), "");  // open: level 2 has a star
    EXPECT_EQ(Stars(4), "stars_3");
    EXPECT_FALSE(LockShown(1));
    EXPECT_FALSE(LockShown(3));
    EXPECT_FALSE(LockShown(5));  // level 4 has stars
    // Level 5 was given no stars, so nothing opens level 6.
    EXPECT_TRUE(LockShown(6));
    EXPECT_EQ(TextOf(Cell(1), "ScoreText"), "BEST:1520");
    EXPECT_EQ(TextOf(Cell(1), "WinningLosingRatioText"), "3 plays, 66.67% win");
    EXPECT_EQ(TextOf(Cell(6), "WinningLosingRatioText"), "0 play, 0% win");
    EXPECT_EQ(TextOf(Cell(76), "levelNumber"), "76");
}

// An install without level 5's scene file: its cell stays shut, whatever the store says, and
// even the hidden unlock does not try to open it; its neighbours open as the store says.
TEST_F(LevelGridTest, ALevelWithoutItsSceneStaysLockedEvenWhenTheStoreOpensIt) {
    options.contentDir = ContentWithBrokenScenes(dataDir, {}, {"level-5"}).string();
    Start();
    ASSERT_FALSE(SceneManager::SceneExists("level-5"));
    for (int n = 0; n <= 76; ++n) LevelManager::SetNumberOfStars(n, 3);
    Open("WorldSelectScene");
    Frames(2);
    for (int n : {4, 5, 6}) EXPECT_EQ(LockShown(n), n == 5) << n;
    for (int i = 0; i < 23; ++i) Click("level-5", 25);
    Frames(60);
    EXPECT_EQ(SceneManager::ActiveSceneName(), "WorldSelectScene");
    EXPECT_TRUE(ScenesLoaded() == std::vector<std::string>{"WorldSelectScene"});
    EXPECT_TRUE(LockShown(5));
}

TEST_F(LevelGridTest, TwentyOnePressesOnALockedCellDoNothingTheNextOpensEveryLevel) {
    Start();
    Open("WorldSelectScene");
    Frames(2);
    // Level 2 has no star before it: it is locked (and its scene exists).
    ASSERT_TRUE(LockShown(2));
    for (int i = 0; i < 21; ++i) Click("level-2", 25);
    EXPECT_EQ(SceneManager::ActiveSceneName(), "WorldSelectScene");
    EXPECT_EQ(LevelManager::GetNumberOfStars(50), 0);
    // This is the 22nd press. Running just 12 frames lets the stars be read before the wait for
    // the scene begins; levels 50 and 0 are samples from far above and below the pressed cell.
    Click("level-2", 12);
    EXPECT_EQ(LevelManager::GetNumberOfStars(50), 3);
    EXPECT_EQ(LevelManager::GetNumberOfStars(0), 3);
    EXPECT_TRUE(WaitForScene("level-2", 60));
}

// By keys the grid opens on the next level to play, on its page; Left and Right step from level
// to level and turn the page at its edge; a swipe takes the focus along to the same place; a
// locked cell shakes and knocks.
TEST_F(LevelGridTest, TheFocusStartsOnTheNextLevelAndThePagesFollowIt) {
    Start();
    for (int level = 1; level <= 14; ++level) {
        LevelManager::SetNumberOfStars(level, 2);
        LevelManager::AddWinningGame(level);
    }
    Open("WorldSelectScene");
    Frames(5);
    auto* plane = World::FindObjectOfType<SwipingPlane>();
    ASSERT_NE(plane, nullptr);
    auto focused = [] {
        GameObject* f = FocusOwner::FocusedObject();
        return f ? f->name() : std::string();
    };
    EXPECT_EQ(focused(), "level-15");
    EXPECT_EQ(plane->currentPageIndex, 1);
    EXPECT_NEAR(plane->transform().position().x, -20.0f, 0.05f) << "shown at once";

    Key(KeyCode::RightArrow, 20);  // the first key shows the ring
    EXPECT_TRUE(FocusOwner::RingShown());
    for (int i = 0; i < 6; ++i) Key(KeyCode::RightArrow, 20);
    EXPECT_EQ(focused(), "level-21");
    Frames(80);
    EXPECT_EQ(plane->currentPageIndex, 2);
    EXPECT_NEAR(plane->transform().position().x, -40.0f, 0.05f);
    Key(KeyCode::LeftArrow, 80);
    EXPECT_EQ(focused(), "level-20");
    EXPECT_EQ(plane->currentPageIndex, 1);

    // A swipe from right to left across most of the screen turns to the next page, and the
    // focus goes along to the same place there.
    ScriptedEvent drag;
    drag.type = ScriptedEvent::Type::Drag;
    drag.target = "level-14";
    drag.to = {30.0f, Screen::height() * 0.5f};
    drag.frame = Time::frameCount() + 1;
    runtime->scriptedInput()->Add(drag);
    Frames(100);
    EXPECT_EQ(plane->currentPageIndex, 2);
    EXPECT_NEAR(plane->transform().position().x, -40.0f, 0.05f);
    // Cells of the page the finger started on are not pressed by a swipe.
    EXPECT_EQ(SceneManager::ActiveSceneName(), "WorldSelectScene");
    EXPECT_EQ(focused(), "level-30");

    // Level 30 is locked: Return shakes it and knocks, and nothing starts.
    trace.events.clear();
    Key(KeyCode::Return, 40);
    EXPECT_EQ(SceneManager::ActiveSceneName(), "WorldSelectScene");
    EXPECT_EQ(Cell(30).GetComponent<WorldButton>()->clickCount, 1);
    bool knocked = false;
    for (const auto& e : trace.OfType("sound started"))
        knocked = knocked || e.Get("clip") == "locked";
    EXPECT_TRUE(knocked);
}

// The numbered grid of the framework: it opens on the page of the last level played, and the
// sixth press on a locked cell opens it with every level before it and starts it.
TEST_F(LevelGridTest, NumberedGridOpensOnTheLastPlayedPageAndTheSixthPressUnlocks) {
    Start();
    // Level 41 is the first cell of the third page built below, so the grid has to open at index
    // 2.
    LevelManager::SetLastPlayedLevelNumber(41);
    // Builds one cell as scene text. Its name is the bare level number, which Find and Click use
    // further down.
    auto cellJson = [](int n, float x) {
        return R"({"name": ")" + std::to_string(n) + R"(", "position": [)" + std::to_string(x) +
               R"(, 0, -0.1], "components": [{"type": "BoxCollider", "fields": {"size": [1.8, 1.2, 0.2]}},
                 {"type": "LevelButton"}], "children": [{"name": "LockIcon"},
                 {"name": "Stars", "children": [{"name": "1"}, {"name": "2"}, {"name": "3"}]}]})";
    };
    std::string pages;
    const int firsts[] = {1, 21, 41};
    // Makes three pages of two cells: 1 and 2, 21 and 22, 41 and 42. Page k stands at x = 20k, so
    // moving the plane to -40 centres the third. A comma goes before each page but the first, to
    // keep the JSON list valid.
    for (int k = 0; k < 3; ++k)
        pages += std::string(k ? "," : "") + R"({"name": "Page)" + std::to_string(k + 1) +
                 R"(", "position": [)" + std::to_string(20 * k) +
                 R"(, 0, 0], "components": [{"type": "PageContainer"}], "children": [)" +
                 cellJson(firsts[k], -1.0f) + "," + cellJson(firsts[k] + 1, 1.0f) + "]}";
    // The cells' front faces lie at z = -0.2 and the plane's at -0.025, so from the camera at -10
    // the cells are in front of the wide swipe collider.
    const std::string scene = R"({"objects": [
        {"name": "Main Camera", "tag": "MainCamera", "position": [0, 0, -10],
         "components": [{"type": "Camera", "fields": {"orthographic": true, "orthographicSize": 5}}]},
        {"name": "ScreenController", "components": [{"type": "LevelSelectScreenController"}]},
        {"name": "Plane", "components": [{"type": "BoxCollider", "fields": {"size": [200, 6, 0.05]}},
                                         {"type": "SwipingPlane"}], "children": [)" +
                              pages + "]}]}";
    ASSERT_TRUE(engine().LoadSceneFromJson(scene, "LevelSelectTest"));
    Frames(3);
    auto* plane = World::FindObjectOfType<SwipingPlane>();
    ASSERT_NE(plane, nullptr);
    EXPECT_EQ(plane->currentPageIndex, 2);
    EXPECT_NEAR(plane->transform().position().x, -40.0f, 1e-3f);

    GameObject* cell = World::Find("42");
    ASSERT_NE(cell, nullptr);
    EXPECT_TRUE(Util::FindInChildren(*cell, "LockIcon")->activeSelf());
    EXPECT_FALSE(Util::FindInChildren(*cell, "Stars")->activeSelf());
    // Being the last level played picks the page but does not unlock the level.
    EXPECT_TRUE(Util::FindInChildren(*World::Find("41"), "LockIcon")->activeSelf());
    for (int i = 0; i < 5; ++i) Click("42", 20);
    EXPECT_FALSE(LevelManager::IsUnlocked(42));
    EXPECT_EQ(SceneManager::ActiveSceneName(), "LevelSelectTest");
    Click("42", 20);
    // Level 30 has no cell in this scene, so the unlock must run over level numbers and not over
    // the cells present. Level 43 shows that it stops at the pressed one.
    for (int n : {2, 30, 42}) EXPECT_TRUE(LevelManager::IsUnlocked(n)) << n;
    EXPECT_FALSE(LevelManager::IsUnlocked(43));
    auto requests = trace.OfType("scene requested");
    // Exactly one request also proves that the first five presses asked for no scene.
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].Get("target"), "level-42");
    EXPECT_EQ(requests[0].Get("throughLoading"), "true");
}

}  // namespace

// On every shape the bars keep to the safe area (the top one under the banner's strip), and
// neither their buttons, texts and dots nor anything else covers a cell.
TEST_F(LevelGridTest, TheCellsFitBetweenTheBarsOnEveryScreen) {
    for (const ScreenShape& shape : kScreenShapes) {
        SCOPED_TRACE(shape.name);
        Start(shape.width, shape.height);
        Screen::SetSafeArea(shape.safe);
        LevelManager::SetNumberOfStars(1, 3);  // page 2 then has its arrow back to page 1
        Open("WorldSelectScene");
        Frames(5);
        Click("NextButton", 90);
        Camera* cam = Camera::main();
        const Rect s = shape.safe;
        const PixelRect safe{s.x, s.y, s.x + s.width, s.y + s.height};
        const PixelRect underBanner = {safe.left, safe.bottom, safe.right,
                                       safe.top - Util::BannerReservePixels()};
        std::vector<PixelRect> cells;
        for (int level = 11; level <= 20; ++level) {
            cells.push_back(ScreenRectOf(*Cell(level).GetComponent<Renderer>(), *cam));
            EXPECT_TRUE(cells.back().Inside(underBanner)) << level << cells.back().ToString();
        }
        std::vector<std::pair<std::string, PixelRect>> top;
        for (const char* bar : {"WorldScrollingPlaneTopBar", "WorldScrollingPlaneBottomBar"})
            for (Renderer* r : World::Find(bar)->GetComponentsInChildren<Renderer>()) {
                const std::string name = r->gameObject().path();
                const PixelRect piece = ScreenRectOf(*r, *cam);
                EXPECT_TRUE(piece.Inside(bar[21] == 'T' ? underBanner : safe))
                    << name << piece.ToString();
                for (const PixelRect& cell : cells)
                    EXPECT_FALSE(piece.Overlaps(cell)) << name << piece.ToString() << " on a cell";
                if (bar[21] == 'T' && name.find("Shadow") == std::string::npos)
                    top.emplace_back(name, piece);
            }
        // the back button, the heading and the star count side by side (a count's star and
        // text belong together)
        for (std::size_t i = 0; i < top.size(); ++i)
            for (std::size_t j = i + 1; j < top.size(); ++j)
                if (top[i].first.find("StarTotal") == std::string::npos ||
                    top[j].first.find("StarTotal") == std::string::npos) {
                    EXPECT_FALSE(top[i].second.Overlaps(top[j].second))
                        << top[i].first << " and " << top[j].first;
                }
    }
}

// The top bar counts the stars won over every level, three at most a level; the dots under the
// cells light the page shown.
TEST_F(LevelGridTest, TheStarTotalAndThePageDotsTellWhereThePlayerIs) {
    Start();
    LevelManager::SetNumberOfStars(1, 3);
    LevelManager::SetNumberOfStars(2, 2);
    LevelManager::SetNumberOfStars(3, 5);
    Open("WorldSelectScene");
    Frames(5);
    EXPECT_EQ(
        World::Find("WorldScrollingPlaneTopBar/StarTotal/Count")->GetComponent<TextMesh>()->text,
        "8/228");
    auto* dots = World::FindObjectOfType<PageDots>();
    ASSERT_NE(dots, nullptr);
    auto lit = [&] {
        std::vector<int> on;
        int i = 0;
        for (Transform* dot : dots->transform().children()) {
            if (!dot->gameObject().activeSelf()) continue;
            if (dot->gameObject().GetComponent<SpriteRenderer>()->color() == dots->onColor)
                on.push_back(i);
            ++i;
        }
        return std::make_pair(i, on);
    };
    EXPECT_EQ(lit(), std::make_pair(8, std::vector<int>{0})) << "eight pages, the first shown";
    Click("NextButton", 90);
    Click("NextButton", 90);
    EXPECT_EQ(lit(), std::make_pair(8, std::vector<int>{2}));
}
