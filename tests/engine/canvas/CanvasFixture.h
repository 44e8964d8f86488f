/*
 * Sets up an engine with scripted input, physics and pointer dispatch, plus a canvas and an object
 * that records what widgets report. Tests build widgets with Element and Button, feed events
 * through Play, and then read `receiver` or the layout. The engine holds plain pointers to
 * subsystems the fixture owns, so it has to be torn down first.
 */
#pragma once
// A 1080 x 1920 screen with one canvas authored for 1080 x 1920 (so one canvas unit is one pixel
// until a test changes the screen), scripted input and the pointer dispatcher.
#include <memory>
#include <string>
#include <vector>

#include "engine/bullet/BulletPhysics.h"
#include "engine/bullet/PhysicsTypes.h"
#include "engine/canvas/CanvasTypes.h"
#include "engine/input/PointerDispatcher.h"
#include "engine/input/ScriptedInput.h"
#include "engine/scene/SceneTypes.h"
#include "platform/Canvas.h"
#include "platform/CanvasButton.h"
#include "platform/CanvasImage.h"
#include "platform/CanvasScaler.h"
#include "platform/RectTransform.h"
#include "platform/Registration.h"
#include "platform/Screen.h"
#include "support/EngineTest.h"

// Records the messages canvas widgets send.
class CanvasReceiver : public Component {
public:
    std::vector<std::string> clicks;
    std::vector<float> values;
    void HandleCanvasButtonClick(GameObject* button) {
        // A click that arrives without a button is kept as "?", so it still shows up in the count.
        clicks.push_back(button ? button->name() : "?");
    }
    void OnSliderValueChanged(float v) { values.push_back(v); }
    // The strings are the names under which the methods can be called, so a renamed handler needs
    // its string kept in step.
    static void Describe(TypeBuilder<CanvasReceiver>& t) {
        t.call("HandleCanvasButtonClick", &CanvasReceiver::HandleCanvasButtonClick)
            .call("OnSliderValueChanged", &CanvasReceiver::OnSliderValueChanged);
    }
};

class CanvasFixture : public EngineTest {
protected:
    void SetUp() override {
        RegisterSceneTypes();
        RegisterPhysicsTypes();
        RegisterCanvasTypes();
        // SetUp runs once per test while the registry lasts across tests in the process, so the
        // type is registered only the first time. Scene files refer to it by this string.
        if (!TypeRegistry::Of<CanvasReceiver>())
            TypeRegistry::Register<CanvasReceiver, Component>("CanvasReceiver");
        EngineTest::SetUp();
        Screen::Set(1080, 1920);
        physics = std::make_unique<BulletPhysics>();
        engine->AddSubsystem(&script);
        engine->AddSubsystem(physics.get());
        engine->AddSubsystem(&pointer);
        GameObject& ui = World::CreateObject("UI");
        canvas = ui.AddComponent<Canvas>();
        scaler = ui.AddComponent<CanvasScaler>();
        // The object's name matters: Button sets no target, and the click test expects the message
        // at "ScreenController".
        receiver = World::CreateObject("ScreenController").AddComponent<CanvasReceiver>();
    }
    void TearDown() override {
        // Members of this class are destroyed before the base class's `engine`. Without this reset
        // the engine would outlive the script, physics and pointer it points to.
        engine.reset();
        physics.reset();
    }
    /// An element under parent (the canvas when null) with anchors, pivot, position and size.
    RectTransform& Element(const char* name, GameObject* parent, Vector2 anchorMin,
                           Vector2 anchorMax, Vector2 position, Vector2 size,
                           Vector2 pivot = Vector2(0.5f)) {
        GameObject& o =
            World::CreateObject(name, parent ? &parent->transform() : &canvas->transform());
        auto* rt = o.AddComponent<RectTransform>();
        rt->anchorMin = anchorMin;
        rt->anchorMax = anchorMax;
        rt->anchoredPosition = position;
        rt->sizeDelta = size;
        rt->pivot = pivot;
        return *rt;
    }
    /// A 200 x 100 button at a canvas point, with an image and a CanvasButton.
    GameObject& Button(const char* name, Vector2 at, GameObject* parent = nullptr) {
        // With both anchors at zero, `at` is the button's centre counted from the parent's bottom
        // left corner: (540, 960) on the canvas gives 440..640 by 910..1010.
        RectTransform& rt = Element(name, parent, Vector2(0), Vector2(0), at, Vector2(200, 100));
        rt.gameObject().AddComponent<CanvasImage>();
        rt.gameObject().AddComponent<CanvasButton>();
        return rt.gameObject();
    }
    void Play(const char* events, int frames) {
        // Frames count from 0, so `frames` must exceed the last event's number: an event at frame
        // 10 needs 11. A failed ASSERT leaves only this helper, and the calling test goes on.
        ASSERT_TRUE(script.LoadJson(events, "test input"));
        Frames(frames);
    }

    ScriptedInput script;
    std::unique_ptr<BulletPhysics> physics;
    PointerDispatcher pointer;
    Canvas* canvas = nullptr;
    CanvasScaler* scaler = nullptr;
    CanvasReceiver* receiver = nullptr;
};
