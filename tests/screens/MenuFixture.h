#pragma once
// The game's own wiring, headless, for the menu screens: the shipped scenes, a store in a temp
// folder, clicks by button name through the scripted input, and the scene changes as the trace
// records them.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/GameRuntime.h"
#include "engine/core/Engine.h"
#include "engine/input/ScriptedInput.h"
#include "platform/Connectivity.h"
#include "platform/KeyValueStore.h"
#include "platform/SceneManager.h"
#include "platform/Screen.h"
#include "platform/Time.h"
#include "platform/World.h"
#include "support/LogCapture.h"
#include "support/ScriptedKeys.h"
#include "support/TempDir.h"
#include "support/TraceCapture.h"

class MenuTest : public ::testing::Test {
protected:
    void SetUp() override { dataDir = FreshTestDir("tincan-menus"); }
    void TearDown() override {
        runtime.reset();
        Connectivity::SetSource(nullptr);
        std::filesystem::remove_all(dataDir);
    }

    /// A fresh game (statics back at program start) on a phone-shaped screen.
    void Start(int width = 540, int height = 1170, double dt = 1.0 / 60.0,
               const std::string& ads = "") {
        runtime.reset();
        AppOptions o = options;
        o.headless = true;
        o.contentDir = TINCAN_CONTENT_DIR;
        o.dataDir = dataDir.string();
        o.dt = dt;
        o.ads = ads;
        runtime = std::make_unique<GameRuntime>(o);
        // The machine's own network is no part of a menu test; a test switches this one.
        Connectivity::SetSource(&connection);
        // Menu tests start past the consent question unless they are about it.
        if (consentSettled) Store::SetString("GDPR_npa", "npa");
        Screen::Set(width, height);
        Screen::SetSafeArea({0, 0, static_cast<float>(width), static_cast<float>(height)});
        Screen::SetFullDisplayHeight(height);
    }
    Engine& engine() { return runtime->engine(); }
    bool consentSettled = true;
    /// The device's connection as the game sees it.
    struct FakeConnection : Connectivity::Source {
        bool up = true;
        bool online() const override { return up; }
    } connection;
    /// What the command line would add (the device platform, say); Start sets the rest.
    AppOptions options;
    void Open(const std::string& scene) { ASSERT_TRUE(engine().LoadSceneNow(scene)) << scene; }
    void Frames(int n) { engine().RunFrames(n); }

    /// Runs frames until the scene is loaded; false after maxFrames.
    bool WaitForScene(const std::string& scene, int maxFrames = 600) {
        for (int i = 0; i < maxFrames; ++i) {
            if (SceneManager::ActiveSceneName() == scene) return true;
            engine().RunFrame();
        }
        return SceneManager::ActiveSceneName() == scene;
    }
    /// Runs frames until the scene changes by itself and stays for a while.
    void Settle(int frames = 90) { Frames(frames); }

    /// A click on the named button through the scripted input, then a few frames.
    void Click(const std::string& target, int framesAfter = 30) {
        ScriptedEvent e;
        e.type = ScriptedEvent::Type::Click;
        e.target = target;
        e.frame = Time::frameCount() + 1;
        runtime->scriptedInput()->Add(e);
        Frames(framesAfter);
    }
    void Key(KeyCode key, int framesAfter = 30) {
        QueueKeyTap(*runtime->scriptedInput(), key, Time::frameCount() + 1, 1);
        Frames(framesAfter);
    }

    /// The scenes loaded so far, in order.
    std::vector<std::string> ScenesLoaded() const {
        std::vector<std::string> out;
        for (auto& e : trace.OfType("scene loaded")) out.push_back(e.Get("scene"));
        return out;
    }
    /// Targets the trace reports as not clickable.
    std::vector<std::string> NotClickable() const {
        std::vector<std::string> out;
        for (auto& e : trace.OfType("not clickable")) out.push_back(e.Get("target"));
        return out;
    }

    std::filesystem::path dataDir;
    std::unique_ptr<GameRuntime> runtime;
    TraceCapture trace;
    LogCapture log;
};
