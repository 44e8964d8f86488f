#pragma once
// A test fixture with a headless engine: fixed 1/60 s frames, an in-memory store, and the
// content of tests/fixtures/content unless a test names another folder.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/Engine.h"
#include "platform/World.h"

class EngineTest : public ::testing::Test {
protected:
    void SetUp() override { StartEngine(TINCAN_FIXTURES_DIR "/content"); }
    void TearDown() override { engine.reset(); }

    void StartEngine(const std::string& contentDir) {
        engine.reset();
        EngineConfig cfg;
        cfg.contentDir = contentDir;
        cfg.generatedDir = TINCAN_GENERATED_DIR;
        cfg.headless = true;
        cfg.inMemoryStore = true;
        engine = std::make_unique<Engine>(cfg);
    }
    void Frames(int n) { engine->RunFrames(n); }

    std::unique_ptr<Engine> engine;
};
