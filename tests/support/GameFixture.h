#pragma once
// The game's own wiring, headless, as one fixture for round and menu tests alike: real Bullet
// physics, scripted pointer and key input, the visibility pass of the renderer (drawing
// nothing), silent audio, a store in a temp folder, a device connection the test switches, and
// the trace and the log as they come. Tests load a shipped scene or a small inline one, tap
// objects by name, tap keys, and read the statics, the store and the trace.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/GameRuntime.h"
#include "engine/core/Engine.h"
#include "engine/input/ScriptedInput.h"
#include "platform/Connectivity.h"
#include "platform/GameObject.h"
#include "platform/KeyValueStore.h"
#include "platform/SceneManager.h"
#include "platform/Screen.h"
#include "platform/Time.h"
#include "platform/World.h"
#include "support/LogCapture.h"
#include "support/ScriptedKeys.h"
#include "support/TempDir.h"
#include "support/TraceCapture.h"

class GameTest : public ::testing::Test {
protected:
    void SetUp() override { dataDir = FreshTestDir("tincan-game"); }
    void TearDown() override {
        runtime.reset();
        Connectivity::SetSource(nullptr);
        std::filesystem::remove_all(dataDir);
    }

    /// A fresh game (statics back at program start) on a screen of that size; `options` holds
    /// what the command line would add (seed, frame duration, ads, device platform, ...). The
    /// screen is set after the engine resets it, before any scene is loaded.
    void Start(int width = 540, int height = 1170) {
        runtime.reset();
        AppOptions o = options;
        o.headless = true;
        if (o.contentDir.empty()) o.contentDir = TINCAN_CONTENT_DIR;
        o.dataDir = dataDir.string();
        runtime = std::make_unique<GameRuntime>(o);
        // The machine's own network is no part of a test; a test switches this one.
        Connectivity::SetSource(&connection);
        // Tests start past the consent question unless they are about it.
        if (consentSettled) Store::SetString("GDPR_npa", "npa");
        Screen::Set(width, height);
        Screen::SetSafeArea({0, 0, static_cast<float>(width), static_cast<float>(height)});
        Screen::SetFullDisplayHeight(height);
    }
    Engine& engine() { return runtime->engine(); }

    void Open(const std::string& scene) { ASSERT_TRUE(engine().LoadSceneNow(scene)) << scene; }
    void Frames(int n) { engine().RunFrames(n); }
    /// Runs frames until game time has advanced by seconds.
    void GameSeconds(double seconds) {
        double end = Time::time() + seconds;
        for (int i = 0; i < 100000 && Time::time() < end; ++i) engine().RunFrame();
    }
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

    /// A tap on an object named by its name or the end of its path, through the scripted click
    /// a player's tap takes (press, release a frame later), then `framesAfter` frames.
    void Click(const std::string& target, int framesAfter = 30) {
        ScriptedEvent e;
        e.type = ScriptedEvent::Type::Click;
        e.target = target;
        e.frame = Time::frameCount() + 1;
        runtime->scriptedInput()->Add(e);
        Frames(framesAfter);
    }
    /// A key tap through the scripted key path: down on the next frame, up `holdFrames` later;
    /// `framesAfter` frames run in all.
    void Key(KeyCode key, int framesAfter = 30, int holdFrames = 1) {
        QueueKeyTap(*runtime->scriptedInput(), key, Time::frameCount() + 1, holdFrames);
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
    /// How many trace events of that type name the clip.
    int Count(const std::string& type, const std::string& clip) const {
        int n = 0;
        for (auto& e : trace.OfType(type))
            if (e.Get("clip") == clip) ++n;
        return n;
    }
    int SoundsOf(const std::string& clip) const { return Count("sound started", clip); }

    /// The device's connection as the game sees it.
    struct FakeConnection : Connectivity::Source {
        bool up = true;
        bool online() const override { return up; }
    } connection;
    bool consentSettled = true;
    AppOptions options;
    std::filesystem::path dataDir;
    std::unique_ptr<GameRuntime> runtime;
    TraceCapture trace;
    LogCapture log;
};
