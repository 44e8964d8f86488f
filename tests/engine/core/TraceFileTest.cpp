/*
 * Runs a live engine with a TraceFile open and then reads back what was written, one JSON object
 * to a line. One test checks the content of those lines, the other that a path that cannot be
 * opened costs a single error while frames go on.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>

#include "TestKinds.h"
#include "engine/core/TraceFile.h"
#include "platform/Time.h"
#include "support/EngineTest.h"
#include "support/LogCapture.h"

class TraceFileTest : public EngineTest {
protected:
    void SetUp() override {
        RegisterTestKinds();
        EngineTest::SetUp();
    }
};

TEST_F(TraceFileTest, WritesOneJsonLinePerEventWithFrameAndClocks) {
    auto path = std::filesystem::temp_directory_path() / "tincan_trace_test.jsonl";
    {
        // The inner scope closes the trace before the test reads it back.
        TraceFile file(path.string());
        ASSERT_TRUE(file.ok());
        ASSERT_TRUE(engine->LoadSceneNow("alpha"));
        Frames(3);
        World::Broadcast("Hit");
        Log::Error("a \"quoted\" line");
    }
    std::ifstream in(path);
    std::vector<nlohmann::json> lines;
    // parse throws on a line that is not valid JSON, so an unescaped quote would fail the test
    // here.
    for (std::string line; std::getline(in, line);) lines.push_back(nlohmann::json::parse(line));
    std::filesystem::remove(path);
    ASSERT_GE(lines.size(), 4u);
    EXPECT_EQ(lines[0]["event"], "scene loaded");
    EXPECT_EQ(lines[0]["scene"], "alpha");
    bool sawBroadcast = false, sawLog = false;
    for (auto& j : lines) {
        EXPECT_TRUE(j.contains("frame") && j.contains("gameTime") && j.contains("realTime"));
        if (j["event"] == "message broadcast") {
            sawBroadcast = true;
            // Three frames ran before the broadcast.
            EXPECT_EQ(j["frame"], 3);
        }
        if (j["event"] == "log" && j["line"] == "a \"quoted\" line") sawLog = j["level"] == "error";
    }
    EXPECT_TRUE(sawBroadcast);
    EXPECT_TRUE(sawLog);
}

TEST_F(TraceFileTest, AnUnwritablePathIsLoggedAndTheGameRunsOn) {
    LogCapture log;
    TraceFile file("/nonexistent-dir/trace.jsonl");
    EXPECT_FALSE(file.ok());
    EXPECT_TRUE(log.HasError("trace"));
    // Taken after the constructor's own error, so the last check sees only what the broadcast and
    // the frames add.
    std::size_t errors = log.errors.size();
    auto before = Time::frameCount();
    World::Broadcast("Ping");  // a trace event with no file to go to
    Frames(2);
    EXPECT_EQ(Time::frameCount(), before + 2);
    EXPECT_EQ(log.errors.size(), errors) << "the missing file is reported once, not per event";
}
