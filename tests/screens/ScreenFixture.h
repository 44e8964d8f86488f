/*
 * Tests derive from this fixture, place buttons by pixel, feed input one frame at a time and then
 * read what the screen recorded or which sounds started. The input helpers write into the shared
 * InputState for the coming frame and then run that frame, so their effects are in place when they
 * return. Ad answers stay held until a test delivers them. Ad settings, the ad SDK pointer and the
 * wall-clock offset are process-wide, so teardown puts them back for the next test.
 */
#pragma once
// A headless engine with physics, pointer dispatch and the key focus, an orthographic GUI camera
// that maps pixel p of a 1000 x 1000 screen to world (p - 500) / 100, a sound manager whose click
// is "click", a screen named "ScreenController" that records what its buttons tell it, and the ad
// layer on a stepped simulated network that answers when the test delivers.
#include <memory>
#include <string>
#include <vector>

#include "ads/AdMobController.h"
#include "ads/AdMobListener.h"
#include "ads/NqAdSettings.h"
#include "app/GameTypes.h"
#include "audio/SoundFxManager.h"
#include "engine/ads_sim/SimulatedAdNetwork.h"
#include "engine/bullet/BulletPhysics.h"
#include "engine/input/FocusRouter.h"
#include "engine/input/InputState.h"
#include "engine/input/PointerDispatcher.h"
#include "platform/AudioClip.h"
#include "platform/BoxCollider.h"
#include "platform/Camera.h"
#include "platform/Registration.h"
#include "platform/Screen.h"
#include "platform/Time.h"
#include "platform/WallClock.h"
#include "screens/ScreenController.h"
#include "support/EngineTest.h"
#include "support/TraceCapture.h"
#include "widgets/GenericButton.h"

// Keeps button names in the order the calls arrive, with pre-clicks apart from clicks, so a test
// can check both order and repeats.
struct RecordingScreen : ScreenController {
    std::vector<std::string> clicks, preClicks;
    void HandleButtonClick(GenericButton& b) override { clicks.push_back(b.name()); }
    void HandleButtonPreClick(GenericButton& b) override { preClicks.push_back(b.name()); }
};

class ScreenFixture : public EngineTest {
protected:
    void SetUp() override {
        RegisterAllTypes();
        // SetUp runs before each test but the registry can outlive one, so the type is added only
        // when absent.
        if (!TypeRegistry::Of<RecordingScreen>())
            TypeRegistry::Register<RecordingScreen, ScreenController>("RecordingScreen");
        EngineTest::SetUp();
        Screen::Set(1000, 1000);
        physics = std::make_unique<BulletPhysics>();
        engine->AddSubsystem(physics.get());
        engine->AddSubsystem(&pointer);
        engine->AddSubsystem(&focus);
        // The unit ids are set before the ad components below are created, so those components
        // find them from the start.
        NqAdSettings::AdMobAndroidBannerId = "banner-unit";
        NqAdSettings::AdMobAndroidInterstitialId = "interstitial-unit";
        AdSimOptions options;
        options.stepped = true;
        network = std::make_unique<SimulatedAdNetwork>(options);
        AdSdk::Set(network.get());
        engine->AddSubsystem(network.get());
        GameObject& ads = World::CreateObject("AdMobController");
        ads.AddComponent<AdMobController>();
        ads.AddComponent<AdMobListener>();
        GameObject& camera = World::CreateObject("GUICamera");
        camera.SetTag("MainCamera");
        camera.transform().SetPosition(Vector3(0, 0, -10));
        auto* c = camera.AddComponent<Camera>();
        c->orthographic = true;
        // Half the view's height in world units: 10 units over 1000 pixels gives 100 pixels per
        // unit, which MakeButton relies on.
        c->orthographicSize = 5;
        sound = World::CreateObject("SoundFxManager").AddComponent<SoundFxManager>();
        // 441 mono samples at 44100 Hz last 10 ms; Played finds the clip by the name given here.
        sound->buttonClickSound =
            AudioClip::FromSamples("click", std::vector<std::int16_t>(441, 1000), 1, 44100);
        sound->joystickNavSound =
            AudioClip::FromSamples("nav", std::vector<std::int16_t>(441, 1000), 1, 44100);
        screen = World::CreateObject("ScreenController").AddComponent<RecordingScreen>();
    }
    void TearDown() override {
        // The SDK pointer is cleared first so that it never points at a destroyed network. The
        // engine was given raw subsystem pointers, so it goes before the physics and the network.
        AdSdk::Set(nullptr);
        engine->RemoveSubsystem(network.get());
        engine.reset();
        physics.reset();
        network.reset();
        WallClock::SetOffset(std::chrono::seconds(0));
        NqAdSettings::ResetStatics();
    }

    /// Releases every answer the ad network holds and runs the ad layer's handlers now.
    void DeliverAds() {
        // Releasing only makes the answers available; the update then runs the handlers without
        // advancing an engine frame.
        network->queue().ReleaseAll();
        network->Update();
    }
    /// Makes a loaded, fresh interstitial present or absent.
    void SetInterstitialLoaded(bool loaded) {
        if (!loaded) {
            AdMobController::DisposeInterstitial();
            return;
        }
        if (AdMobController::IsFullscreenLoaded()) return;
        // The new request would stay unanswered in the stepped network without the delivery, which
        // also releases any other answer still held.
        AdMobController::CreateFullscreen();
        DeliverAds();
    }

    /// A 1 x 1 button centred on pixel (px, py).
    template <typename T>
    T& MakeButton(const std::string& name, float px, float py, Transform* parent = nullptr) {
        GameObject& o = World::CreateObject(name, parent);
        // Inverse of the camera mapping: pixel (750, 500) becomes world (2.5, 0), and the one-unit
        // box then covers pixels 700 to 800 across.
        o.transform().SetPosition(Vector3((px - 500) / 100, (py - 500) / 100, 0));
        o.AddComponent<BoxCollider>()->SetSize(Vector3(1, 1, 0.1f));
        // Both children exist before the button component is added, so it can look them up by name
        // as soon as it starts.
        World::CreateObject("Highlighter", &o.transform());
        World::CreateObject("DownState", &o.transform());
        T* button = o.AddComponent<T>();
        return *button;
    }

    // One frame of pointer input at pixel (px, py): pressed, held (moved) or released.
    void Press(float px, float py) { PointerFrame(px, py, 0); }
    void MoveTo(float px, float py) { PointerFrame(px, py, 1); }
    void Release(float px, float py) { PointerFrame(px, py, 2); }
    // Takes two frames, so the press and the release are seen separately.
    void Tap(float px, float py) {
        Press(px, py);
        Release(px, py);
    }
    void KeyFrame(KeyCode key) {
        InputState& in = InputState::Get();
        // Input is stamped with the number of the frame about to run, not the one just finished.
        // From frame count 10, the press belongs to frame 11 and the release to frame 12.
        in.BeginFrame(Time::frameCount() + 1);
        in.KeyDown(key, InputState::kKeyboard);
        Frames(1);
        in.BeginFrame(Time::frameCount() + 1);
        in.KeyUp(key, InputState::kKeyboard);
        Frames(1);
    }
    // Sets the value anew for each frame and sends no final zero; a test that needs the stick
    // centred passes 0 itself. A count of zero or less does nothing.
    void AxisFrames(InputAxis axis, float value, int frames) {
        for (int i = 0; i < frames; ++i) {
            InputState& in = InputState::Get();
            in.BeginFrame(Time::frameCount() + 1);
            in.SetAxis(axis, InputState::kFirstController, value);
            Frames(1);
        }
    }
    // Counts starts since the capture's events were last cleared, not sounds still playing.
    std::size_t Played(const TraceCapture& trace, const std::string& clip) const {
        std::size_t n = 0;
        for (const auto& e : trace.OfType("sound started")) n += e.Get("clip") == clip ? 1 : 0;
        return n;
    }

    // The engine holds plain pointers to these subsystems, so they must outlive it.
    std::unique_ptr<BulletPhysics> physics;
    std::unique_ptr<SimulatedAdNetwork> network;
    PointerDispatcher pointer;
    FocusRouter focus;
    // Borrowed from objects in the world; not to be used once TearDown has destroyed the engine.
    SoundFxManager* sound = nullptr;
    RecordingScreen* screen = nullptr;

private:
    // Phase 0 presses, 1 moves and any other value releases; press and release both use pointer 0,
    // so they pair up.
    void PointerFrame(float px, float py, int phase) {
        InputState& in = InputState::Get();
        in.BeginFrame(Time::frameCount() + 1);
        const Vector2 at(px, py);
        if (phase == 0)
            in.PointerDown(0, at);
        else if (phase == 1)
            in.PointerMove(at);
        else
            in.PointerUp(0, at);
        Frames(1);
    }
};
