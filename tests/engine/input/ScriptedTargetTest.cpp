/*
 * Checks that scripted events can name a scene object instead of screen coordinates.
 * ScriptedTarget::Resolve turns a name or partial path into a screen point, or gives a reason why
 * the object cannot be clicked. The script then plays clicks, presses, releases and drags at such
 * points as ordinary pointer input, which the dispatcher passes on to the object hit. Recorders on
 * the boxes write down the steps they receive, so the tests can compare the full sequence over all
 * objects with the frames expected.
 */
#include <gtest/gtest.h>

#include "engine/bullet/BulletPhysics.h"
#include "engine/bullet/PhysicsTypes.h"
#include "engine/input/PointerDispatcher.h"
#include "engine/input/ScriptedInput.h"
#include "engine/input/ScriptedTarget.h"
#include "engine/scene/SceneTypes.h"
#include "platform/Input.h"
#include "platform/Physics.h"
#include "platform/Registration.h"
#include "platform/Time.h"
#include "support/EngineTest.h"
#include "support/TraceCapture.h"

namespace {
// This is a layer index; culling masks need it shifted into a bit, as in 1 << kGuiLayer.
constexpr int kGuiLayer = 5;

// Records by full path rather than by name, because two of the buttons are both called
// CloseButton.
class TapRecorder : public Component {
public:
    // One list is shared by all recorders, which keeps the order of steps across objects. It
    // outlives a test, so SetUp has to clear it.
    static std::vector<std::string>& Steps() {
        static std::vector<std::string> steps;
        return steps;
    }
    void OnPointerPress() override { Note("press"); }
    void OnPointerDrag() override { Note("drag"); }
    void OnPointerRelease() override { Note("release"); }

private:
    void Note(const char* step) {
        Steps().push_back(gameObject().path() + ":" + step + "@" +
                          std::to_string(Time::frameCount()));
    }
};
}  // namespace

// A 540 x 960 screen. An orthographic GUI camera sees buttons on the GUI layer (5 units half
// height, so one unit is 96 pixels); a perspective world camera far to the side sees a can.
class ScriptedTargetTest : public EngineTest {
protected:
    void SetUp() override {
        RegisterSceneTypes();
        RegisterPhysicsTypes();
        if (!TypeRegistry::Of<TapRecorder>())
            TypeRegistry::Register<TapRecorder, Component>("TapRecorder");
        EngineTest::SetUp();
        TapRecorder::Steps().clear();
        Screen::Set(540, 960);
        physics = std::make_unique<BulletPhysics>();
        // The tests expect a press in the same frame as its script event, so the script has to
        // feed its input before the dispatcher handles that frame.
        engine->AddSubsystem(&script);
        engine->AddSubsystem(physics.get());
        engine->AddSubsystem(&pointer);

        // The cameras stand 1000 units apart and their masks share no layer, so a box is seen by
        // one of them at most.
        Camera& world = MakeCamera("Main Camera", Vector3(1000, 0, -10), 0);
        world.cullingMask = ~(1 << kGuiLayer);
        Camera& gui = MakeCamera("GUICamera", Vector3(0, 0, -10), 1);
        gui.orthographic = true;
        gui.cullingMask = 1 << kGuiLayer;

        Transform& menu = World::CreateObject("Menu").transform();
        Transform& dialogs = World::CreateObject("Dialogs").transform();
        Transform& options = World::CreateObject("Options", &dialogs).transform();
        MakeBox("PlayButton", &menu, Vector3(0, 2, 0), kGuiLayer);
        // Two buttons of the same name under different parents, so a target needs part of the path
        // to tell them apart.
        MakeBox("CloseButton", &menu, Vector3(-1.5f, -1, 0), kGuiLayer);
        MakeBox("CloseButton", &options, Vector3(1.5f, -1, 0), kGuiLayer);
        // The GUI camera sees 270 / 96, or about 2.8 units, to each side of its centre, so x = 40
        // is far outside the screen.
        MakeBox("FarButton", &menu, Vector3(40, 0, 0), kGuiLayer);
        // Placed in the middle of the screen, so that being inactive is the only thing that keeps
        // it from being clicked.
        MakeBox("HiddenButton", &menu, Vector3(0, 0, 0), kGuiLayer).SetActive(false);
        MakeBox("CoveredButton", &menu, Vector3(0, -3.5f, 0), kGuiLayer);
        // A dialog's backdrop nearer the GUI camera than the button behind it.
        MakeBox("Backdrop", &options, Vector3(0, -3.5f, -1), kGuiLayer);
        MakeBox("Can", nullptr, Vector3(1000, 0, 0), 0);
        World::CreateObject("Label", &menu);  // no collider
    }
    void TearDown() override {
        // The engine holds a raw pointer to the physics subsystem, so it must go before the
        // physics does.
        engine.reset();
        physics.reset();
    }
    Camera& MakeCamera(const char* name, const Vector3& position, float depth) {
        auto& o = World::CreateObject(name);
        o.transform().SetPosition(position);
        auto* c = o.AddComponent<Camera>();
        c->depth = depth;
        return *c;
    }
    // Makes a box 1 by 0.5 units in size, which the GUI camera shows as 96 by 48 pixels. A null
    // parent puts it at the root of the scene.
    GameObject& MakeBox(const char* name, Transform* parent, const Vector3& position, int layer) {
        auto& o = World::CreateObject(name, parent);
        o.SetLayer(layer);
        o.transform().SetPosition(position);
        o.AddComponent<BoxCollider>()->SetSize(Vector3(1, 0.5f, 0.2f));
        o.AddComponent<TapRecorder>();
        return o;
    }

    ScriptedInput script;
    std::unique_ptr<BulletPhysics> physics;
    PointerDispatcher pointer;
};

TEST_F(ScriptedTargetTest, TargetsResolveThroughTheCameraThatDrawsThem) {
    Frames(1);  // the physics world takes the colliders in
    struct Case {
        const char* target;
        bool clickable;
        const char* object;  // path found, "" for none
        const char* why;     // start of the reason when not clickable
        Vector2 point;       // checked when clickable
    };
    // Points follow from 96 pixels per unit around the centre (270, 480). PlayButton at y = 2
    // gives 480 + 192 = 672; the CloseButton under Options at (1.5, -1) gives 270 + 144 = 414 and
    // 480 - 96 = 384.
    const Case cases[] = {
        {"PlayButton", true, "Menu/PlayButton", "", {270, 672}},
        {"Options/CloseButton", true, "Dialogs/Options/CloseButton", "", {414, 384}},
        {"Menu/CloseButton", true, "Menu/CloseButton", "", {126, 384}},
        {"Can", true, "Can", "", {270, 480}},
        {"HiddenButton", false, "Menu/HiddenButton", "hidden", {}},
        {"FarButton", false, "Menu/FarButton", "off screen", {}},
        {"CoveredButton", false, "Menu/CoveredButton", "covered by Dialogs/Options/Backdrop", {}},
        {"Label", false, "Menu/Label", "has no collider", {}},
        {"NoSuchButton", false, "", "not found", {}},
        {"uButton", false, "", "not found", {}},  // a name's tail is not a name
    };
    for (const auto& c : cases) {
        TargetPoint t = ScriptedTarget::Resolve(c.target);
        EXPECT_EQ(t.clickable, c.clickable) << c.target << ": " << t.why;
        // The object is reported even when it is hidden, off screen or covered; it is null only
        // when no object matches the name.
        EXPECT_EQ(t.object ? t.object->path() : "", c.object) << c.target;
        // Searching back from position 0 can only match at the start, so this is a prefix test.
        // The empty text of the clickable cases matches any reason.
        EXPECT_EQ(t.why.rfind(c.why, 0), 0u) << c.target << ": " << t.why;
        if (c.clickable) {
            // Half a pixel of tolerance allows for rounding in the camera projection.
            EXPECT_NEAR(t.point.x, c.point.x, 0.5f) << c.target;
            EXPECT_NEAR(t.point.y, c.point.y, 0.5f) << c.target;
        }
    }
}

TEST_F(ScriptedTargetTest, ClicksAreRealPointerEventsAndRefusalsAreTraced) {
    TraceCapture trace;
    ASSERT_TRUE(script.LoadJson(R"([
        {"frame": 2, "type": "click", "target": "PlayButton"},
        {"frame": 4, "type": "click", "target": "CoveredButton"},
        {"frame": 5, "type": "press", "target": "HiddenButton"},
        {"frame": 6, "type": "press", "target": "Options/CloseButton"},
        {"frame": 8, "type": "release", "target": "Options/CloseButton"}
    ])",
                                "inline"));
    Frames(9);
    // A click takes two frames, with the press in its own frame and the release in the next. A
    // press that is held gets a drag in the frame between, here frame 7, although the pointer has
    // not moved.
    std::vector<std::string> expected = {"Menu/PlayButton:press@2", "Menu/PlayButton:release@3",
                                         "Dialogs/Options/CloseButton:press@6",
                                         "Dialogs/Options/CloseButton:drag@7",
                                         "Dialogs/Options/CloseButton:release@8"};
    // Comparing the whole list also proves that the refused events reached neither their targets
    // nor the backdrop.
    EXPECT_EQ(TapRecorder::Steps(), expected);

    auto refused = trace.OfType("not clickable");
    ASSERT_EQ(refused.size(), 2u);
    EXPECT_EQ(refused[0].Get("target"), "CoveredButton");
    EXPECT_EQ(refused[0].Get("why"), "covered by Dialogs/Options/Backdrop");
    EXPECT_EQ(refused[0].frame, 4);
    EXPECT_EQ(refused[1].Get("target"), "HiddenButton");
    EXPECT_EQ(refused[1].Get("why"), "hidden");
    // The taps go through the pointer path a mouse uses, so they are traced as pointer events.
    auto pointerEvents = trace.OfType("pointer");
    ASSERT_GE(pointerEvents.size(), 2u);
    EXPECT_EQ(pointerEvents[0].Get("phase"), "down");
    EXPECT_EQ(pointerEvents[0].Get("x"), "270");
}

TEST_F(ScriptedTargetTest, DragMovesFromTheTargetToTheEndOverItsFrames) {
    // The first drag presses in frame 2, moves in frames 3 to 6 and releases in frame 7. Its 600
    // pixels are split into four moves of 150. The second one takes its end point from another
    // object's name.
    ASSERT_TRUE(script.LoadJson(R"([
        {"frame": 2, "type": "drag", "target": "PlayButton", "to": [270, 72], "frames": 4},
        {"frame": 10, "type": "drag", "target": "Menu/CloseButton", "to": "Options/CloseButton",
         "frames": 2},
        {"frame": 20, "type": "drag", "target": "PlayButton", "to": "FarButton"}
    ])",
                                "inline"));
    Frames(5);
    // After frame 5 the pointer is at 672 - 450 = 222.
    EXPECT_FLOAT_EQ(Input::mousePosition().y, 672 - 600 * 3 / 4.0f);  // three of four moves
    // Runs on to frame 25, well past the refused drag of frame 20, so that any step it caused
    // would be in the list.
    Frames(20);
    std::vector<std::string> expected = {
        "Menu/PlayButton:press@2",    "Menu/PlayButton:drag@3",   "Menu/PlayButton:drag@4",
        "Menu/PlayButton:drag@5",     "Menu/PlayButton:drag@6",   "Menu/PlayButton:release@7",
        "Menu/CloseButton:press@10",  "Menu/CloseButton:drag@11", "Menu/CloseButton:drag@12",
        "Menu/CloseButton:release@13"};
    EXPECT_EQ(TapRecorder::Steps(), expected);  // the drag to an off-screen end is not made
    // The pointer still rests at the end of the second drag; a press on PlayButton would have
    // taken it to x = 270.
    EXPECT_NEAR(Input::mousePosition().x, 414, 0.5f);
}
