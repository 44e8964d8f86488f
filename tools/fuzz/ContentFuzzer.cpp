// libFuzzer entry: every input is tried as each kind of JSON file the game reads (a scene, a
// prefab, an animation clip, an animator, the ad, games-service and web configuration, scripted
// input), with every component kind of the game registered and the shipped content at hand. A
// broken file must end in logged errors; an abort, a hang or a sanitizer report is a finding.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include <spdlog/spdlog.h>

#include "app/AdConfig.h"
#include "app/GameTypes.h"
#include "app/GamesConfig.h"
#include "app/WebConfig.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneLoader.h"
#include "engine/core/WorldState.h"
#include "engine/input/ScriptedInput.h"
#include "platform/AnimationClip.h"
#include "platform/AnimatorController.h"
#include "platform/Log.h"

namespace {
// Kept until the process ends and never torn down: the registries its objects leave on
// destruction are statics made after it, so they would be gone first when the fuzzer exits.
Engine& FuzzEngine() {
    static Engine* engine = [] {
        RegisterAllTypes();
        EngineConfig cfg;
        cfg.contentDir = TINCAN_CONTENT_DIR;
        cfg.generatedDir = TINCAN_GENERATED_DIR;
        cfg.inMemoryStore = true;
        return new Engine(cfg);
    }();
    return *engine;
}
}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    FuzzEngine();
    // The errors are the expected outcome; printing thousands a second only slows the search.
    Log::SetConsoleLevel(LogLevel::Error);  // makes the console logger exist
    if (auto console = spdlog::get("tincan")) console->set_level(spdlog::level::off);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzEngine();
    std::string_view text(reinterpret_cast<const char*>(data), size);
    SceneLoader::Result scene = SceneLoader::BuildScene(text, "fuzz scene");
    if (scene.ok) WorldState::Current()->Discard(scene.roots);
    if (GameObject* tpl = SceneLoader::BuildTemplate(text, "fuzz prefab", "Fuzz"))
        WorldState::Current()->Discard({tpl});

    std::string error;
    AnimationClip::Parse(text, "fuzz clip", error);
    AnimatorController::Parse(text, "fuzz animator", error);

    ReadAdConfig(text, "fuzz ads.json");
    ReadGamesCatalogue(text, "fuzz games.json");
    ReadWebConfig(text, "fuzz web.json");

    static ScriptedInput input;
    input.LoadJson(text, "fuzz input");
    input.LoadJson(text, "fuzz trace", /*allowOtherTypes=*/true);
    return 0;
}
