#pragma once
// A headless engine with the ad layer on a stepped simulated network: the network answers only
// when a test releases its events, and the controller's handlers run at the next frame's start
// (or at Deliver()). The publisher's banner and interstitial ids are set, as shipped.
#include <memory>
#include <string>
#include <vector>

#include "ads/AdMobController.h"
#include "ads/AdMobListener.h"
#include "ads/AdsTypes.h"
#include "ads/GenericGameSettings.h"
#include "ads/InterstitialAdListener.h"
#include "ads/InterstitialWaitCanvas.h"
#include "ads/NqAdSettings.h"
#include "engine/ads_sim/SimulatedAdNetwork.h"
#include "engine/core/Clock.h"
#include "platform/KeyValueStore.h"
#include "platform/Registration.h"
#include "platform/Time.h"
#include "platform/WallClock.h"
#include "platform/World.h"
#include "support/EngineTest.h"
#include "support/TraceCapture.h"

// Records the messages an ad listener's handler receives.
struct AdMessageRecorder : Component {
    int closedSignals = 0;
    void OnInterstitialClosedSignalFromListener() { ++closedSignals; }
    static void Describe(TypeBuilder<AdMessageRecorder>& t) {
        t.call("OnInterstitialClosedSignalFromListener",
               &AdMessageRecorder::OnInterstitialClosedSignalFromListener);
    }
};

// A label kind that takes "SetText", as the game's text kinds do.
struct TestLabel : Component {
    std::string text;
    void SetText(const std::string& t) { text = t; }
    static void Describe(TypeBuilder<TestLabel>& t) { t.call("SetText", &TestLabel::SetText); }
};

class AdsFixture : public EngineTest {
protected:
    void SetUp() override {
        RegisterAdsTypes();
        if (!TypeRegistry::Of<AdMessageRecorder>())
            TypeRegistry::Register<AdMessageRecorder, Component>("AdMessageRecorder");
        if (!TypeRegistry::Of<TestLabel>())
            TypeRegistry::Register<TestLabel, Component>("TestLabel");
        EngineTest::SetUp();
        NqAdSettings::AdMobAndroidBannerId = "banner-unit";
        NqAdSettings::AdMobAndroidInterstitialId = "interstitial-unit";
        StartNetwork("");
    }
    void TearDown() override {
        AdSdk::Set(nullptr);
        if (network) engine->RemoveSubsystem(network.get());
        EngineTest::TearDown();
        network.reset();
        WallClock::SetOffset(std::chrono::seconds(0));
        NqAdSettings::ResetStatics();
    }

    void StartNetwork(const std::string& options, bool stepped = true) {
        if (network) engine->RemoveSubsystem(network.get());
        AdSimOptions o;
        o.stepped = stepped;
        std::string error;
        EXPECT_TRUE(AdSimOptions::Parse(options, o, error)) << error;
        network = std::make_unique<SimulatedAdNetwork>(o);
        AdSdk::Set(network.get());
        engine->AddSubsystem(network.get());
    }

    /// The scene's ad objects: the controller with its pump, and the settings.
    void AddAdObjects(bool withSettings = true) {
        GameObject& ads = World::CreateObject("AdMobController");
        ads.AddComponent<AdMobController>();
        pump = ads.AddComponent<AdMobListener>();
        if (withSettings)
            World::CreateObject("GenericGameSettings").AddComponent<GenericGameSettings>();
        Frames(1);
    }

    /// A listener whose handler records the closed signal.
    AdMessageRecorder& AddListener() {
        GameObject& handler = World::CreateObject("Handler");
        auto* recorder = handler.AddComponent<AdMessageRecorder>();
        auto* listener = World::CreateObject("Listener").AddComponent<InterstitialAdListener>();
        listener->handler = &handler;
        return *recorder;
    }

    struct WaitOverlay {
        GameObject* root;
        GameObject* panel;
        TestLabel* title;
        TestLabel* wait;
        InterstitialWaitCanvas* overlay;
    };
    /// The wait overlay with a panel and its two rich-text labels.
    WaitOverlay AddWaitOverlay() {
        GameObject& root = World::CreateObject("WaitCanvas");
        GameObject& panel = World::CreateObject("Panel", &root.transform());
        GameObject& title = World::CreateObject("Title", &panel.transform());
        GameObject& wait = World::CreateObject("Wait", &panel.transform());
        WaitOverlay w{&root, &panel, title.AddComponent<TestLabel>(),
                      wait.AddComponent<TestLabel>(), root.AddComponent<InterstitialWaitCanvas>()};
        w.overlay->panel = &panel;
        w.overlay->messageTextFieldTMP = &title;
        w.overlay->waitMessageTextFieldTMP = &wait;
        Frames(1);
        return w;
    }

    /// Releases every answer the network holds and runs the handlers now.
    void Deliver() {
        network->queue().ReleaseAll();
        network->Update();
    }

    /// Requests an interstitial and lets it load.
    void LoadInterstitial() {
        AdMobController::CreateFullscreen();
        Deliver();
    }

    void AdvancePlayTime(double seconds) { Clock::Get().gameTime += seconds; }
    void AdvanceRealTime(double seconds) { Clock::Get().realTime += seconds; }

    int RequestsOf(AdFormat format) const {
        int n = 0;
        for (const auto& r : network->requests()) n += r.format == format;
        return n;
    }

    std::unique_ptr<SimulatedAdNetwork> network;
    AdMobListener* pump = nullptr;
};
