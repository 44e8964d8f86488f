// The level scenes as a player first sees them: every can stays where it was put until the
// first throw (a stack that settles into a heap, or a can placed out of sight that scores at
// once, is a broken level), and the levels after the first show every kind of target.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include <glm/geometric.hpp>

#include "ShippedScenes.h"
#include "app/GameRuntime.h"
#include "engine/core/Engine.h"
#include "engine/scene/ScreenArgs.h"
#include "gameplay/GameController.h"
#include "gameplay/MonsterTargetControl.h"
#include "gameplay/MovingTargetControl.h"
#include "gameplay/ScoreDisplayer.h"
#include "gameplay/TargetControl.h"
#include "gameplay/lineMover.h"
#include "platform/GameObject.h"
#include "platform/Rigidbody.h"
#include "platform/Time.h"
#include "platform/World.h"
#include "support/TempDir.h"
#include "support/TraceCapture.h"

namespace fs = std::filesystem;

namespace {

bool Has(const std::string& text, const char* part) {
    return text.find(part) != std::string::npos;
}

/// One scene loaded headless with nobody throwing, on a data dir of its own.
struct LoadedScene {
    explicit LoadedScene(const std::string& scene, double dt = 1.0 / 60.0,
                         const std::string& screen = "") {
        dataDir = FreshTempDir("tincan-layout");
        AppOptions o;
        o.headless = true;
        o.dataDir = dataDir.string();
        o.dt = dt;
        o.screen = screen;
        runtime = std::make_unique<GameRuntime>(o);
        if (!screen.empty()) ScreenArgs::ApplySize(screen);
        loaded = runtime->engine().LoadSceneNow(scene);
        if (loaded) runtime->engine().RunFrames(2);
    }
    ~LoadedScene() {
        runtime.reset();
        fs::remove_all(dataDir);
    }
    fs::path dataDir;
    std::unique_ptr<GameRuntime> runtime;
    bool loaded = false;
};

struct Resting {
    ComponentRef<TargetControl> can;  // a can that scores is destroyed 2 s later
    std::string name;
    Vector3 position;
};
}  // namespace

TEST(LevelLayoutTest, EveryCanStaysPutUntilTheFirstThrow) {
    for (const std::string& scene : ShippedRoundScenes()) {
        SCOPED_TRACE(scene);
        LoadedScene s(scene);
        ASSERT_TRUE(s.loaded);
        int standing = GameController::OnScreenCansCount;
        ASSERT_GT(standing, 0);
        std::vector<Resting> resting;
        for (auto* t : World::FindObjectsOfType<TargetControl>()) {
            const Rigidbody* body = t->GetComponent<Rigidbody>();
            // walkers, monsters and platform riders are moved by the level on purpose
            if (body && !body->isKinematic())
                resting.push_back({ComponentRef<TargetControl>(t), t->gameObject().name(),
                                   t->transform().position()});
        }
        ASSERT_FALSE(resting.empty());

        // the first ball waits in hand: four seconds is long enough for a shaky stack to fall
        s.runtime->engine().RunFrames(240);
        EXPECT_EQ(GameController::OnScreenCansCount, standing);
        EXPECT_EQ(ScoreDisplayer::pointsGainedCount, 0);
        // a few centimetres of settling on a tilted shelf is fine; a slide or a tip is not
        for (const Resting& r : resting) {
            TargetControl* can = r.can.Get();
            if (!can) {
                ADD_FAILURE() << r.name << " was knocked down and removed";
                continue;
            }
            Vector3 now = can->transform().position();
            EXPECT_LT(glm::distance(now, r.position), 0.1f) << r.name;
            EXPECT_GT(can->transform().up().y, 0.99f) << r.name;
        }
    }
}

TEST(LevelLayoutTest, TheLevelsAfterTheFirstShowEveryKindOfTarget) {
    std::set<std::string> kinds;
    for (int level = 2; level <= 10; ++level) {
        std::string scene = "level-" + std::to_string(level);
        SCOPED_TRACE(scene);
        LoadedScene s(scene);
        ASSERT_TRUE(s.loaded);
        ASSERT_NE(World::Find("Targets"), nullptr);
        for (auto* t : World::FindObjectsOfType<TargetControl>()) {
            const std::string& name = t->gameObject().name();
            const Transform* parent = t->transform().parent();
            if (dynamic_cast<MonsterTargetControl*>(t))
                kinds.insert("monster");
            else if (dynamic_cast<MovingTargetControl*>(t))
                kinds.insert("walker");
            else if (Has(name, "Explosive"))
                kinds.insert("explosive");
            else if (Has(name, "Extra"))
                kinds.insert("extra");
            else if (parent && Has(parent->gameObject().name(), "platfrom") &&
                     parent->gameObject().GetComponent<lineMover>())
                kinds.insert("platform");
            else
                kinds.insert("can");
        }
    }
    EXPECT_EQ(kinds, (std::set<std::string>{"can", "explosive", "extra", "monster", "platform",
                                            "walker"}));
}

// Left alone for a minute of game time, at a fast and a slow frame rate and on a tall phone
// (the camera's shake at an escape must not push an edge can out of view): stacks stand (no still
// can moves more than a centimetre), walkers and platforms keep moving, and nothing scores but
// walkers and figures escaping, whether they reach the ball line or walk out of the view first.
TEST(LevelLayoutTest, LeftAloneForAMinuteEveryStackStands) {
    struct Run {
        double fps;
        const char* screen;  // a tall phone too: cans near the edge of a narrow view
    };
    for (const Run& run : {Run{60, "540x960"}, Run{30, "540x960"}, Run{60, "1080x2340"}}) {
        for (const std::string& scene : ShippedRoundScenes()) {
            SCOPED_TRACE(scene + " at " + std::to_string(int(run.fps)) + " fps on " + run.screen);
            TraceCapture trace;
            LoadedScene s(scene, 1.0 / run.fps, run.screen);
            ASSERT_TRUE(s.loaded);
            std::map<std::string, Vector3> still;
            std::map<std::string, std::pair<ObjectRef, Vector3>> moving;  // walkers, platforms
            std::set<std::string> walkers;
            std::set<std::string> monsters;
            for (auto* t : World::FindObjectsOfType<TargetControl>()) {
                const Rigidbody* body = t->GetComponent<Rigidbody>();
                const std::string& name = t->gameObject().name();
                if (dynamic_cast<MovingTargetControl*>(t)) {
                    walkers.insert(name);
                    moving[name] = {t->gameObject().ref(), t->transform().position()};
                } else if (dynamic_cast<MonsterTargetControl*>(t)) {
                    monsters.insert(name);
                } else if (body && !body->isKinematic()) {
                    still[name] = t->transform().position();
                }
            }
            for (auto* m : World::FindObjectsOfType<lineMover>())
                moving[m->gameObject().name()] = {m->gameObject().ref(), m->transform().position()};
            ASSERT_FALSE(still.empty());

            std::map<std::string, float> travelled;
            while (Time::timeSinceLevelLoad() < 60.0) {
                s.runtime->engine().RunFrames(1);
                for (auto& [name, m] : moving)
                    if (GameObject* o = m.first.Get())
                        travelled[name] = std::max(
                            travelled[name], glm::distance(o->transform().position(), m.second));
            }

            // nobody threw, so nothing was knocked down: a score of any other reason, a
            // walker's or figure's included, is a broken level or a broken rule
            for (const TraceEvent& e : trace.OfType("target scored")) {
                const std::string& name = e.Get("object");
                EXPECT_EQ(e.Get("reason"), "escaped") << name << " scored untouched";
                EXPECT_TRUE(walkers.count(name) || monsters.count(name))
                    << name << " escaped but does not travel";
            }
            EXPECT_EQ(ScoreDisplayer::pointsGainedCount, 0);
            for (auto* t : World::FindObjectsOfType<TargetControl>()) {
                const std::string& name = t->gameObject().name();
                if (auto it = still.find(name); it != still.end()) {
                    EXPECT_LT(glm::distance(t->transform().position(), it->second), 0.01f) << name;
                }
                // a walker still about has not reached the ball line yet
                if (walkers.count(name) && !t->IsPointsAdded()) {
                    EXPECT_GT(t->transform().position().z, GameController::ballStartPosition.z)
                        << name;
                }
            }
            for (auto& [name, m] : moving)
                EXPECT_GT(travelled[name], 0.3f) << name << " stood still";
        }
    }
}

// A window only a few pixels wide cannot show the play field; its cans must not count as
// knocked out of view, or the level is won with no throw.
TEST(LevelLayoutTest, AVeryNarrowWindowDoesNotWinWithoutAThrow) {
    for (const char* screen : {"10x4000", "20x4000"}) {
        SCOPED_TRACE(screen);
        TraceCapture trace;
        LoadedScene s("level-1", 1.0 / 60.0, screen);
        ASSERT_TRUE(s.loaded);
        s.runtime->engine().RunSeconds(10);
        EXPECT_TRUE(trace.OfType("target scored").empty());
        EXPECT_EQ(ScoreDisplayer::pointsGainedCount, 0);
    }
}
