// The dialogs on a small scene of their own, driven by taps and keys through the scripted input.
#include "engine/input/ScriptedTarget.h"
#include "gameplay/RoundFixture.h"
#include "platform/GameObject.h"
#include "platform/Screen.h"
#include "platform/TextMesh.h"
#include "platform/Time.h"
#include "platform/World.h"
#include "screens/EndLevelDialogController.h"
#include "screens/LostLevelDialogController.h"
#include "screens/TutorialDialogsController.h"

namespace {
// A camera looking at three dialogs side by side; each button reports to its own dialog.
const char* kScene = R"({"objects": [
  {"prefab": "SoundFxManager"},
  {"name": "Main Camera", "tag": "MainCamera", "position": [0, 0, -10],
   "components": [{"type": "Camera", "fields": {"orthographic": true, "orthographicSize": 5}}]},
  {"name": "ScreenController", "components": [{"type": "ScreenController"}]},
  {"name": "Lost", "position": [-2, 2, 0], "scale": [2, 2, 1],
   "components": [{"type": "LostLevelDialogController"},
                  {"type": "SpriteRenderer", "fields": {"size": [1, 1]}}],
   "children": [{"name": "RestartButton", "position": [0, -0.3, 0],
     "components": [{"type": "RubberButton", "fields": {"mButtonHandler": {"path": "Lost"}}},
                    {"type": "BoxCollider", "fields": {"size": [0.4, 0.2, 0.1]}}]}]},
  {"name": "End", "position": [2, 2, 0],
   "components": [{"type": "EndLevelDialogController", "fields": {
     "scoreTextField": {"path": "End/Score"}, "bestScoreTextField": {"path": "End/Best"},
     "endDingAudioClip": "counting_ding"}}],
   "children": [
     {"name": "ScoreNote", "components": [{"type": "TextMesh"}]},
     {"name": "Score", "components": [{"type": "TextMesh"}, {"type": "CountingText"}]},
     {"name": "Best", "components": [{"type": "TextMesh"}, {"type": "CountingText"}]},
     {"name": "EndLevelStar2", "position": [0.5, 0, 0], "components": [{"type": "SpriteRenderer"}]},
     {"name": "EndLevelStar1", "position": [-0.5, 0, 0], "components": [{"type": "SpriteRenderer"}]},
     {"name": "FailedText", "components": [{"type": "TextMesh"}]},
     {"name": "QuitButton", "position": [-1, -1.5, 0],
      "components": [{"type": "RubberButton", "fields": {"mButtonHandler": {"path": "End"}}},
                     {"type": "BoxCollider", "fields": {"size": [0.8, 0.8, 0.1]}}]},
     {"name": "RestartButton", "position": [1, -1.5, 0],
      "components": [{"type": "RubberButton", "fields": {"mButtonHandler": {"path": "End"}}},
                     {"type": "BoxCollider", "fields": {"size": [0.8, 0.8, 0.1]}}]}]},
  {"name": "Tutorial", "position": [0, -3, 0],
   "components": [{"type": "TutorialDialogsController"},
                  {"type": "BoxCollider", "fields": {"size": [3, 1.5, 0.1]}}],
   "children": [
     {"name": "DialogBackground", "components": [{"type": "SpriteRenderer"}]},
     {"name": "Throwing", "components": [{"type": "SpriteRenderer"}]},
     {"name": "Stars", "components": [{"type": "SpriteRenderer"}]}]}
]})";
}  // namespace

// The game's own headless wiring (the round tests' fixture) on a scene of dialogs.
class DialogTest : public RoundTest {
protected:
    void SetUp() override {
        RoundTest::SetUp();
        Start(1000, 1000);
        ASSERT_TRUE(engine().LoadSceneFromJson(kScene, "DialogScene"));
        Frames(2);
    }
    void Seconds(double s) { GameSeconds(s); }
    /// An object by its path, shown or not.
    static GameObject& Obj(const std::string& path) {
        GameObject* o = ScriptedTarget::Find(path);
        EXPECT_NE(o, nullptr) << path;
        return *o;
    }
    template <typename T>
    T* Dialog(const char* name) {
        return Obj(name).GetComponent<T>();
    }
    void Add(ScriptedEvent e) {
        e.frame = Time::frameCount() + 1;
        runtime->scriptedInput()->Add(e);
    }
    void Tap(const std::string& target) {
        ScriptedEvent e;
        e.type = ScriptedEvent::Type::Click;
        e.target = target;
        Add(e);
        Frames(12);
    }
    void Key(KeyCode key) {
        ScriptedEvent e;
        e.type = ScriptedEvent::Type::KeyDown;
        e.key = key;
        Add(e);
        Frames(1);
        e.type = ScriptedEvent::Type::KeyUp;
        Add(e);
        Frames(1);
    }
    std::vector<std::string> Requests() {
        std::vector<std::string> out;
        for (auto& e : trace.OfType("scene requested")) out.push_back(e.Get("target"));
        return out;
    }
};

TEST_F(DialogTest, ADialogZoomsInFromTheMiddleAndOutAgain) {
    auto* lost = Dialog<LostLevelDialogController>("Lost");
    EXPECT_FALSE(lost->gameObject().activeSelf());
    lost->Show(true, true);
    EXPECT_EQ(lost->transform().localScale(), Vector3(0));
    EXPECT_NEAR(lost->transform().position().x, 0, 1e-4f);
    EXPECT_NEAR(lost->transform().position().y, 0, 1e-4f);
    EXPECT_TRUE(GenericDialogController::isDialogVisible);
    Seconds(0.25);
    float half = lost->transform().localScale().x;
    EXPECT_GT(half, 0.0f);
    EXPECT_LT(half, 2.0f);
    Seconds(0.3);
    EXPECT_EQ(lost->transform().localScale(), Vector3(2, 2, 1));
    EXPECT_NEAR(lost->transform().eulerAngles().x, 0, 1e-3f);

    // zooming out clears the record at once and switches the dialog off half a second later
    lost->Show(false, false);
    EXPECT_FALSE(GenericDialogController::isDialogVisible);
    Seconds(0.3);
    EXPECT_EQ(lost->transform().localScale(), Vector3(0));
    EXPECT_TRUE(lost->gameObject().activeSelf());
    Seconds(0.25);
    EXPECT_FALSE(lost->gameObject().activeSelf());
}

TEST_F(DialogTest, EnterClosesTheDialogOnTopAndRunsNoButton) {
    auto* lost = Dialog<LostLevelDialogController>("Lost");
    auto* end = Dialog<EndLevelDialogController>("End");
    lost->Show(true, false);
    end->Show(true, false);
    Seconds(0.6);
    ASSERT_EQ(GenericDialogController::currentlyVisibleDialog.Get(), end);
    Key(KeyCode::Return);
    EXPECT_FALSE(end->gameObject().activeSelf());
    EXPECT_TRUE(lost->gameObject().activeSelf());
    EXPECT_FALSE(GenericDialogController::isDialogVisible);
    EXPECT_TRUE(Requests().empty());
    // the lost-level dialog's buttons still work: restart goes back through the loading screen
    Tap("Lost/RestartButton");
    auto requests = trace.OfType("scene requested");
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].Get("throughLoading"), "true");
}

TEST_F(DialogTest, TheEndDialogCountsBonusThenTotalAndOnlyThenTakesItsButtons) {
    auto* end = Dialog<EndLevelDialogController>("End");
    // its stars are ordered left to right, whatever their names say
    ASSERT_EQ(end->starsArrayList.size(), 2u);
    EXPECT_EQ(end->starsArrayList[0].Get()->name(), "EndLevelStar1");
    end->gameObject().SetActive(true);
    Obj("End/QuitButton").SetActive(true);
    Obj("End/RestartButton").SetActive(true);
    Frames(1);
    auto note = [&] { return Obj("End/ScoreNote").GetComponent<TextMesh>()->text; };
    auto score = [&] { return Obj("End/Score").GetComponent<TextMesh>()->text; };

    end->StartCounting(40, 90, 10);
    EXPECT_EQ(note(), "BONUS SCORE");
    Frames(2);
    EXPECT_EQ(Obj("End/Best").GetComponent<TextMesh>()->text, "90");
    Tap("End/QuitButton");
    EXPECT_TRUE(Requests().empty());
    Seconds(2.6);
    EXPECT_EQ(note(), "TOTAL SCORE");
    EXPECT_FALSE(end->isCountingDone);
    Seconds(2.6);
    EXPECT_EQ(score(), "50");
    EXPECT_TRUE(end->isCountingDone);
    Tap("End/QuitButton");
    EXPECT_EQ(Requests(), std::vector<std::string>{"TitleScene"});
}

TEST_F(DialogTest, ATutorialPageClosesOnASecondTapOrAnyTapAfterASecond) {
    auto* tutorial = Dialog<TutorialDialogsController>("Tutorial");
    for (bool waitFirst : {false, true}) {
        SCOPED_TRACE(waitFirst);
        tutorial->mouseClickCount = 0;
        tutorial->ShowPage("Throwing");
        Frames(1);
        ASSERT_TRUE(tutorial->gameObject().activeSelf());
        EXPECT_TRUE(Obj("Tutorial/Throwing").activeSelf());
        EXPECT_TRUE(Obj("Tutorial/DialogBackground").activeSelf());
        EXPECT_FALSE(Obj("Tutorial/Stars").activeSelf());  // a page not asked for stays off
        if (waitFirst) {
            Seconds(1.1);
        } else {
            Tap("Tutorial");
            EXPECT_TRUE(tutorial->gameObject().activeSelf());
        }
        Tap("Tutorial");
        EXPECT_FALSE(tutorial->gameObject().activeSelf());
        EXPECT_FALSE(GenericDialogController::isDialogVisible);
    }
}
