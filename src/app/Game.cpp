#include "app/Game.h"

#include "app/CampaignBot.h"
#include "app/Explorer.h"
#include "app/GameRuntime.h"
#include "app/PlayBot.h"
#include "app/StartScene.h"
#include "gameplay/GameController.h"

#include <cstdio>
#include "engine/core/Engine.h"
#include "engine/core/FileWrite.h"
#include "engine/core/StartupTimeline.h"
#include "engine/gl/GlRenderer.h"
#include "engine/scene/ScreenArgs.h"
#include "platform/Device.h"
#include "platform/Log.h"
#include "platform/Screen.h"
#include "platform/Time.h"
#include "platform/World.h"

namespace {
const char* kDefaultScene = kStartScene;

bool ApplyScreenOptions(const AppOptions& o) {
    bool ok = true;
    // The call stands before "&& ok" so that a bad size doesn't keep the safe area from being
    // applied and checked too.
    if (!o.screen.empty()) ok = ScreenArgs::ApplySize(o.screen) && ok;
    if (!o.safeArea.empty()) ok = ScreenArgs::ApplySafeArea(o.safeArea) && ok;
    if (o.dpi > 0) Screen::SetDpi(o.dpi);
    return ok;
}
}  // namespace

int RunGame(const AppOptions& o) {
    if (o.explore) return RunExplorer(o);
    if (!o.campaign.empty()) return RunCampaign(o);
    GameRuntime runtime(o);
    if (!runtime.ok()) return runtime.exitCode();
    Engine& engine = runtime.engine();
    if (!ApplyScreenOptions(o)) return kUsageExitCode;
    if (!o.deviceModel.empty()) Device::SetModel(o.deviceModel);

    std::string scene = o.scene.empty() ? kDefaultScene : o.scene;
    if (!engine.LoadSceneNow(scene)) {
        // The bot's result is about that level: a run elsewhere would only look like one.
        if (o.autoplay) {
            Log::Error("Cannot start in scene {}; the play bot has no round to play", scene);
            return kFailureExitCode;
        }
        if (scene == kDefaultScene || !engine.LoadSceneNow(kDefaultScene)) {
            Log::Error("Cannot start in scene {}", scene);
            return kFailureExitCode;
        }
        Log::Error("Cannot start in scene {}; started in {} instead", scene, kDefaultScene);
    }
    if (o.autoplay && !World::FindObjectOfType<GameController>()) {
        std::fprintf(stderr,
                     "tincan: --autoplay plays a round, and %s has none: give a level scene "
                     "(see --help)\n",
                     scene.c_str());
        return kUsageExitCode;
    }
    StartupTimeline::Mark("scene load");
    bool recordWritten = true;
    if (PlayBot* bot = runtime.bot())
        bot->onFinished = [&engine, bot, &o, &recordWritten](const RoundOutcome& outcome) {
            std::printf("%s\n", outcome.ToJson().c_str());
            std::fflush(stdout);
            if (!o.recordFile.empty()) {
                std::string error;
                recordWritten = WriteFileWhole(o.recordFile, bot->SwipesJson(), error);
                if (!recordWritten)
                    Log::Error("Cannot write the bot's swipes to {}: {}", o.recordFile, error);
            }
            // A picture of the end of a round needs the frames after it.
            if (o.screenshot.empty()) engine.RequestQuit();
        };
    // What the run was asked to leave behind decides, with how it went, its exit code.
    auto finish = [&](int code) {
        engine.Quit();
        if (!engine.FlushTrace() || !recordWritten) return kFailureExitCode;
        // The game itself may have found it cannot go on (its title does not load).
        return engine.quitExitCode() != 0 ? engine.quitExitCode() : code;
    };
    if (!o.screenshot.empty()) {
        // Frames run at the fixed duration up to the one that is captured.
        engine.RunFrames(o.atFrame - 1);
        runtime.renderer()->RequestCapture(o.screenshot);
        engine.RunFrame();
        return finish(runtime.renderer()->captureWritten() ? 0 : kFailureExitCode);
    }
    if (o.headless) {
        // The bot plays until its round is over (a generous cap guards a stuck round).
        int frames =
            o.frames >= 0 ? o.frames : (o.seconds >= 0 ? -1 : (o.autoplay ? 60 * 600 : 600));
        if (frames >= 0)
            engine.RunFrames(frames);
        else
            engine.RunSeconds(o.seconds);
    } else {
        while (!engine.quitRequested()) engine.RunFrame(-1);
    }
    return finish(0);
}
