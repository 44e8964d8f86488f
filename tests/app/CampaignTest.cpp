// Every level of the campaign, one test case each (ctest runs them side by side): the scene
// loads without an error, the cans that count in are the targets its file places, and its
// shipped proof (content/solutions/level-N.json, swipes in the scripted-input format) replays
// headless to a win with three stars. A change to the physics or the rules that breaks a proof
// shows up here the same day. That every can stands still with no input is LevelLayoutTest's.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

#include "ShippedScenes.h"
#include "app/GameRuntime.h"
#include "app/PlayBot.h"
#include "engine/core/Engine.h"
#include "engine/input/ScriptedInput.h"
#include "gameplay/GameController.h"
#include "platform/Time.h"
#include "platform/World.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"

namespace fs = std::filesystem;

namespace {
constexpr int kLevels = 76;

fs::path Content() {
    return fs::path(TINCAN_CONTENT_DIR);
}

/// The targets a scene file places: copies of the can, extra, explosive, walker and figure
/// prefabs, at any depth (platforms carry theirs as children).
int PlacedTargets(const nlohmann::json& node) {
    int n = 0;
    if (node.is_object()) {
        std::string prefab = node.value("prefab", "");
        if (prefab == "Can" || prefab == "ExtraCan" || prefab == "ExplosiveCan" ||
            prefab == "MovingCan" || prefab == "Monster")
            ++n;
        if (node.contains("children")) n += PlacedTargets(node["children"]);
        if (node.contains("objects")) n += PlacedTargets(node["objects"]);
    } else if (node.is_array()) {
        for (const auto& child : node) n += PlacedTargets(child);
    }
    return n;
}

class CampaignLevelTest : public ::testing::TestWithParam<int> {
protected:
    void SetUp() override { dataDir_ = FreshTempDir("tincan-campaign"); }
    void TearDown() override { fs::remove_all(dataDir_); }
    std::string Scene() const { return "level-" + std::to_string(GetParam()); }
    fs::path dataDir_;
};
}  // namespace

TEST(CampaignTest, TheCampaignShipsLevelsOneToSeventySixEachWithItsProof) {
    int levels = 0;
    for (const std::string& scene : ShippedRoundScenes())
        if (scene.rfind("level-", 0) == 0) ++levels;
    EXPECT_EQ(levels, kLevels);
    for (int n = 1; n <= kLevels; ++n) {
        std::string name = "level-" + std::to_string(n) + ".json";
        EXPECT_TRUE(fs::exists(Content() / "scenes" / name)) << name;
        EXPECT_TRUE(fs::exists(Content() / "solutions" / name)) << name;
    }
}

TEST_P(CampaignLevelTest, LoadsCountsItsTargetsAndItsProofWinsThreeStars) {
    std::ifstream file(Content() / "scenes" / (Scene() + ".json"));
    nlohmann::json sceneJson = nlohmann::json::parse(file);
    int placed = PlacedTargets(sceneJson);
    ASSERT_GT(placed, 0);

    LogCapture log;
    AppOptions o;
    o.headless = true;
    o.dataDir = dataDir_.string();
    o.inputFile = (Content() / "solutions" / (Scene() + ".json")).string();
    GameRuntime runtime(o);
    ASSERT_NE(runtime.scriptedInput(), nullptr);
    ASSERT_GT(runtime.scriptedInput()->pending(), 0u) << "the proof did not load";
    ASSERT_TRUE(runtime.engine().LoadSceneNow(Scene()));
    runtime.engine().RunFrames(2);
    EXPECT_TRUE(log.errors.empty()) << log.errors.front();
    EXPECT_EQ(GameController::OnScreenCansCount, placed);

    // far longer than any round of five balls takes
    GameController* gc = World::FindObjectOfType<GameController>();
    ASSERT_NE(gc, nullptr);
    while (!gc->hasShownEndGameScreen && Time::time() < 180) runtime.engine().RunFrame();
    RoundOutcome out = RoundOutcome::FromRound();
    EXPECT_TRUE(out.finished);
    EXPECT_TRUE(out.won) << out.ToJson();
    EXPECT_EQ(out.Stars(), 3) << out.ToJson();
    EXPECT_EQ(runtime.scriptedInput()->pending(), 0u) << "swipes left over after the round";
}

INSTANTIATE_TEST_SUITE_P(Levels, CampaignLevelTest, ::testing::Range(1, kLevels + 1),
                         [](const ::testing::TestParamInfo<int>& level) {
                             return "level_" + std::to_string(level.param);
                         });
