#include <gtest/gtest.h>

#include "engine/bullet/BulletPhysics.h"
#include "engine/bullet/PhysicsTypes.h"
#include "engine/input/PointerDispatcher.h"
#include "engine/input/ScriptedInput.h"
#include "engine/scene/SceneTypes.h"
#include "platform/Physics.h"
#include "platform/Registration.h"
#include "platform/Time.h"
#include "support/EngineTest.h"

namespace {
constexpr int kGuiLayer = 5;

// Writes "object:step@frame" for every pointer step it receives.
class PointerRecorder : public Component {
public:
    static std::vector<std::string>& Steps() {
        static std::vector<std::string> steps;
        return steps;
    }
    bool destroyOnPress = false;
    void OnPointerPress() override {
        Note("press");
        if (destroyOnPress) World::Destroy(&gameObject());
    }
    void OnPointerDrag() override { Note("drag"); }
    void OnPointerRelease() override { Note("release"); }
    void OnPointerLeave() override { Note("leave"); }

private:
    void Note(const char* step) {
        Steps().push_back(gameObject().name() + ":" + step + "@" +
                          std::to_string(Time::frameCount()));
    }
};
}  // namespace

// A world camera looking at a large box, and far off to the side a GUI camera, drawn on top,
// looking at a button. Both are seen in the middle of a 540 x 960 screen.
class PointerDispatcherTest : public EngineTest {
protected:
    void SetUp() override {
        RegisterSceneTypes();
        RegisterPhysicsTypes();
        if (!TypeRegistry::Of<PointerRecorder>())
            TypeRegistry::Register<PointerRecorder, Component>("PointerRecorder");
        EngineTest::SetUp();
        PointerRecorder::Steps().clear();
        Screen::Set(540, 960);
        physics = std::make_unique<BulletPhysics>();  // needs the engine's world
        engine->AddSubsystem(&script);
        engine->AddSubsystem(physics.get());
        engine->AddSubsystem(&pointer);

        Camera& world = MakeCamera("Main Camera", Vector3(0, 0, -10), 0);
        world.cullingMask = ~(1 << kGuiLayer);
        gui = &MakeCamera("GuiCamera", Vector3(1000, 0, -10), 1);
        gui->orthographic = true;
        gui->cullingMask = 1 << kGuiLayer;

        box = &MakeBox("box", Vector3(0, 0, 0), Vector3(10, 10, 1), 0);
        button = &MakeBox("button", Vector3(1000, 0, 0), Vector3(2, 1, 1), kGuiLayer);
        // GUI-layer glass in front of the world camera: its culling mask must let rays through.
        MakeBox("glass", Vector3(0, 0, -5), Vector3(20, 20, 0.1f), kGuiLayer);
    }
    void TearDown() override {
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
    GameObject& MakeBox(const char* name, const Vector3& position, const Vector3& size, int layer) {
        auto& o = World::CreateObject(name);
        o.SetLayer(layer);
        o.transform().SetPosition(position);
        o.AddComponent<BoxCollider>()->SetSize(size);
        o.AddComponent<PointerRecorder>();
        return o;
    }
    void Play(const char* events, int frames) {
        ASSERT_TRUE(script.LoadJson(events, "test input"));
        Frames(frames);
    }
    std::vector<std::string> StepsOf(const std::string& name) const {
        std::vector<std::string> out;
        for (const auto& s : PointerRecorder::Steps())
            if (s.rfind(name + ":", 0) == 0) out.push_back(s);
        return out;
    }

    ScriptedInput script;
    std::unique_ptr<BulletPhysics> physics;
    PointerDispatcher pointer;
    Camera* gui = nullptr;
    GameObject* box = nullptr;
    GameObject* button = nullptr;
};

TEST_F(PointerDispatcherTest, GuiButtonTakesThePressAndFollowsItUntilRelease) {
    Play(R"([{"frame": 2, "type": "pointerDown", "x": 270, "y": 480},
             {"frame": 3, "type": "pointerMove", "x": 275, "y": 485},
             {"frame": 4, "type": "pointerMove", "x": 10, "y": 10},
             {"frame": 5, "type": "pointerUp", "x": 10, "y": 10}])",
         6);
    // Leaving the button does not end the press: drags go on and the release comes off it.
    std::vector<std::string> expected = {"button:press@2", "button:drag@3", "button:leave@4",
                                         "button:drag@4", "button:release@5"};
    EXPECT_EQ(StepsOf("button"), expected);
    EXPECT_TRUE(StepsOf("box").empty());
    EXPECT_TRUE(StepsOf("glass").empty());
}

TEST_F(PointerDispatcherTest, WorldObjectGetsThePointerWhenNoGuiButtonIsHit) {
    button->SetActive(false);
    Play(R"([{"frame": 2, "type": "pointerMove", "x": 270, "y": 480},
             {"frame": 3, "type": "pointerMove", "x": 10, "y": 10},
             {"frame": 4, "type": "pointerDown", "x": 10, "y": 10},
             {"frame": 5, "type": "pointerMove", "x": 270, "y": 480},
             {"frame": 6, "type": "pointerUp", "x": 270, "y": 480},
             {"frame": 7, "type": "pointerDown", "x": 300, "y": 500},
             {"frame": 7, "type": "pointerUp", "x": 300, "y": 500}])",
         8);
    // Hovering off gives a leave; a press that began off the box never drags or releases it;
    // a tap within one frame is a press and a release.
    std::vector<std::string> expected = {"box:leave@3", "box:press@7", "box:release@7"};
    EXPECT_EQ(StepsOf("box"), expected);
    EXPECT_TRUE(StepsOf("glass").empty());
}

TEST_F(PointerDispatcherTest, CamerasOnlyTakePointsInsideTheirViewport) {
    gui->viewport = Vector4(0, 0.5f, 1, 0.5f);  // the top half of the screen
    Play(R"([{"frame": 2, "type": "pointerDown", "x": 270, "y": 240},
             {"frame": 3, "type": "pointerUp", "x": 270, "y": 240},
             {"frame": 4, "type": "pointerDown", "x": 270, "y": 720},
             {"frame": 5, "type": "pointerUp", "x": 270, "y": 720}])",
         6);
    // The pointer going up to the GUI half leaves the box it was over.
    EXPECT_EQ(StepsOf("box"),
              (std::vector<std::string>{"box:press@2", "box:release@3", "box:leave@4"}));
    EXPECT_EQ(StepsOf("button"), (std::vector<std::string>{"button:press@4", "button:release@5"}));
}

TEST_F(PointerDispatcherTest, ObjectDestroyedByItsPressGetsNothingMore) {
    button->GetComponent<PointerRecorder>()->destroyOnPress = true;
    Play(R"([{"frame": 2, "type": "pointerDown", "x": 270, "y": 480},
             {"frame": 3, "type": "pointerMove", "x": 280, "y": 480},
             {"frame": 4, "type": "pointerUp", "x": 280, "y": 480}])",
         5);
    EXPECT_EQ(StepsOf("button"), (std::vector<std::string>{"button:press@2"}));
    EXPECT_EQ(pointer.pressed(), nullptr);
    EXPECT_TRUE(StepsOf("box").empty());  // the press does not fall through to the world
}

TEST_F(PointerDispatcherTest, AStillPointerLeavesWhatMovesOrIsDestroyedUnderIt) {
    button->SetActive(false);
    GameObject& other = MakeBox("other", Vector3(0, 0, 2), Vector3(10, 10, 1), 0);
    GameObject& back = MakeBox("back", Vector3(0, 0, 4), Vector3(10, 10, 1), 0);
    Play(R"([{"frame": 2, "type": "pointerMove", "x": 270, "y": 480}])", 4);
    EXPECT_EQ(pointer.hovered(), box);
    // The box slides away under the pointer: it is left, and the one behind it is hovered.
    box->transform().SetPosition(Vector3(100, 0, 0));
    const std::string moved = std::to_string(Time::frameCount() + 1);
    Frames(2);
    EXPECT_EQ(StepsOf("box"), (std::vector<std::string>{"box:leave@" + moved}));
    EXPECT_EQ(pointer.hovered(), &other);
    // Destroyed under a pointer that hovers on, nothing moving: what lies behind is found.
    World::DestroyImmediate(&other);
    Frames(2);
    EXPECT_EQ(pointer.hovered(), &back);
    box->transform().SetPosition(Vector3(0, 0, 0));
    Frames(1);
    EXPECT_EQ(pointer.hovered(), box);
}
