// Cans and their kinds in a running round: scoring, sounds, escapes, monsters and explosions.
#include <algorithm>
#include <string>

#include "gameplay/MonsterTargetControl.h"
#include "gameplay/MovingTargetControl.h"
#include "gameplay/RoundFixture.h"
#include "gameplay/TargetControl.h"
#include "gameplay/shakeCamera.h"
#include "platform/Animation.h"
#include "platform/Renderer.h"
#include "platform/Tween.h"

namespace {
std::vector<double> Volumes(const TraceCapture& trace, const std::string& clip) {
    std::vector<double> out;
    for (auto& e : trace.OfType("sound started"))
        if (e.Get("clip") == clip) out.push_back(std::stod(e.Get("volume")));
    return out;
}
}  // namespace

TEST_F(RoundTest, ACanOnTheFloorScoresOnceAndItsNextGroundSoundIsAt30Percent) {
    Start();
    // a bouncy floor and a bouncy can, so the can lands on the floor more than once
    ASSERT_TRUE(LoadInline(R"(
      {"name": "floorPad", "position": [0, 0.1, 4.5], "scale": [3, 0.2, 3],
       "components": [{"type": "BoxCollider", "fields": {"material": [0.5, 1.0]}}]},
      {"name": "Targets", "children": [{"prefab": "Can", "name": "Can A", "position": [0, 1.6, 4.5],
        "components": [{"type": "CylinderCollider", "fields": {"material": [0.5, 1.0]}}]}]},
      {"name": "platfrom", "children": [{"prefab": "Can", "name": "Can B", "position": [-1.3, 1.6, 4.5]}]})"));
    Frames(1);
    BallControl::ballUsedCount = 1;  // ground sounds play only once a ball has been thrown
    GameSeconds(1.5);

    std::vector<double> v = Volumes(trace, "ground_1");
    ASSERT_GE(v.size(), 2u);
    EXPECT_NEAR(v[1] / v[0], 0.3, 1e-4);
    EXPECT_EQ(ScoreDisplayer::pointsGainedCount, 1);
    EXPECT_EQ(GameController::OnScreenCansCount, 1);
    EXPECT_EQ(GameController::numberOfTargetsHitWithCurrentBall, 1);
    // gone 2 s after scoring
    GameSeconds(2.1);
    EXPECT_EQ(World::Find("Targets/Can A"), nullptr);
    EXPECT_EQ(ScoreDisplayer::pointsGainedCount, 1);
    // the trace tells the one score, why, and what is left
    auto scored = trace.OfType("target scored");
    ASSERT_EQ(scored.size(), 1u);
    EXPECT_EQ(scored[0].Get("object"), "Can A");
    EXPECT_EQ(scored[0].Get("reason"), "floor");
    EXPECT_EQ(scored[0].Get("cansLeft"), "1");
}

TEST_F(RoundTest, AnEscapedMovingTargetCostsABallAndShakesTheCamera) {
    Start();
    // it stays in view up to the ball's line
    ASSERT_TRUE(LoadInline(R"(
      {"name": "Targets", "children": [{"prefab": "MovingCan", "name": "Mover", "position": [0.3, 1.4, 3.0]}]},
      {"name": "platfrom", "children": [{"prefab": "Can", "name": "Can B", "position": [-1.3, 1.6, 4.5]}]})"));
    ASSERT_NE(WaitForBall(), nullptr);
    ASSERT_EQ(GameController::OnScreenCansCount, 2);
    for (int i = 0; i < 600 && GameController::numberOfMissedMovingEnemies == 0; ++i) Frames(1);

    ASSERT_EQ(GameController::numberOfMissedMovingEnemies, 1);
    EXPECT_EQ(ScoreDisplayer::ballsLeftCount, 2);
    EXPECT_EQ(GameController::OnScreenCansCount, 1);
    EXPECT_EQ(ScoreDisplayer::pointsGainedCount, 0);
    EXPECT_FALSE(GameController::hasGameEnded);
    EXPECT_GT(Tweens::Count(*World::Find("Main Camera")), 0);
    EXPECT_GT(GameController::lastCameraShakeTime, 0.0f);
    EXPECT_EQ(SoundsOf("splat"), 1);
    EXPECT_NE(World::Find("EscapedPopUp"), nullptr);
    // it escapes once, and is removed a second later
    GameSeconds(1.1);
    EXPECT_EQ(GameController::numberOfMissedMovingEnemies, 1);
    EXPECT_EQ(ScoreDisplayer::ballsLeftCount, 2);
    EXPECT_EQ(World::FindObjectOfType<MovingTargetControl>(), nullptr);
    auto scored = trace.OfType("target scored");
    ASSERT_EQ(scored.size(), 1u);
    EXPECT_EQ(scored[0].Get("object"), "Mover");
    EXPECT_EQ(scored[0].Get("reason"), "escaped");
    EXPECT_EQ(scored[0].Get("cansLeft"), "1");
}

// Walking towards the player, a walker or a figure leaves the bottom of the view before the
// ball's line: untouched, it got past and escapes; struck first, it was knocked out of sight.
TEST_F(RoundTest, ATravellerOutOfSightEscapesUnlessItWasStruck) {
    struct Case {
        const char* what;
        const char* prefab;
        const char* control;
        bool struck;
        const char* reason;
    };
    const Case cases[] = {
        {"untouched walker", "MovingCan", "MovingTargetControl", false, "escaped"},
        {"untouched figure", "Monster", "MonsterTargetControl", false, "escaped"},
        {"struck walker", "MovingCan", "MovingTargetControl", true, "out of view"},
        {"struck figure", "Monster", "MonsterTargetControl", true, "out of view"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Start();
        trace.events.clear();
        // a walker stands on a stand of its own so the drop knocks it off without a floor
        // contact first; the drop lands on the traveller before it has moved much
        const bool figure = std::string(c.prefab) == "Monster";
        const std::string y = figure ? "0.05" : "1.26";
        const std::string z = figure ? "6" : "6.6";
        const std::string dropY = figure ? "1.6" : "1.95";
        std::string objects =
            R"({"name": "Stand", "position": [0, 0.5, 6.6], "scale": [0.6, 1, 0.6],
           "components": [{"type": "BoxCollider"}]},
          {"name": "Targets", "children": [{"prefab": ")" +
            std::string(c.prefab) + R"(", "name": "Traveller", "position": [0, )" + y + ", " + z +
            R"(],
            "components": [{"type": ")" +
            c.control + R"(", "fields": {"speed": [0, 0, -0.05]}}]}]},
          {"name": "platfrom", "children": [{"prefab": "Can", "name": "Can B", "position": [-1.3, 1.6, 4.5]}]})";
        if (c.struck)
            objects += R"(, {"name": "Ball drop", "position": [0, )" + dropY + ", " + z +
                       R"(], "scale": [0.3, 0.3, 0.3], "components": [{"type": "SphereCollider"},
                 {"type": "Rigidbody", "fields": {"mass": 1, "isKinematic": true}}]})";
        ASSERT_TRUE(LoadInline(objects));
        ASSERT_NE(WaitForBall(), nullptr);
        const int balls = ScoreDisplayer::ballsLeftCount;
        GameObject* traveller = World::Find("Targets/Traveller");
        ASSERT_NE(traveller, nullptr);
        // held until the ball is in hand, so the budget is read before anything happens
        if (GameObject* drop = World::Find("Ball drop"))
            drop->GetComponent<Rigidbody>()->SetKinematic(false);
        // the figure's death sinks it out of sight 0.9 s after the hit
        GameSeconds(0.6);
        EXPECT_EQ(GameController::numberOfTargetsCollidedWithCurrentBall > 0, c.struck);
        ASSERT_TRUE(trace.OfType("target scored").empty()) << "scored while in view";

        // carried off below the view, as walking on would take it
        if (auto* body = traveller->GetComponent<Rigidbody>()) body->SetKinematic(true);
        traveller->transform().SetPosition({0, -30, 3.5f});
        GameSeconds(1.2);

        auto scored = trace.OfType("target scored");
        ASSERT_EQ(scored.size(), 1u);
        EXPECT_EQ(scored[0].Get("object"), "Traveller");
        EXPECT_EQ(scored[0].Get("reason"), c.reason);
        EXPECT_EQ(GameController::OnScreenCansCount, 1);
        const bool escaped = !c.struck;
        EXPECT_EQ(ScoreDisplayer::pointsGainedCount, escaped ? 0 : 1);
        EXPECT_EQ(GameController::numberOfMissedMovingEnemies, escaped ? 1 : 0);
        EXPECT_EQ(ScoreDisplayer::ballsLeftCount, escaped ? balls - 1 : balls);
        EXPECT_EQ(GameController::lastCameraShakeTime > 0, escaped);
        // an escape shows its pop-up, a walker's and a figure's alike
        EXPECT_EQ(World::Find("EscapedPopUp") != nullptr, escaped);
    }
}

TEST_F(RoundTest, AMonsterHitTwiceSoundsAndDiesOnce) {
    Start();
    // two falling bodies whose names mark them as balls land on the monster one after the other
    ASSERT_TRUE(LoadInline(R"(
      {"name": "Targets", "children": [{"prefab": "Monster", "name": "Monster", "position": [0, 0.05, 4],
        "components": [{"type": "MonsterTargetControl", "fields": {"speed": [0, 0, 0]}}]}]},
      {"name": "Ball drop 1", "position": [0.1, 2.2, 4], "scale": [0.3, 0.3, 0.3],
       "components": [{"type": "SphereCollider"}, {"type": "Rigidbody", "fields": {"mass": 1}}]},
      {"name": "Ball drop 2", "position": [-0.1, 9, 4], "scale": [0.3, 0.3, 0.3],
       "components": [{"type": "SphereCollider"}, {"type": "Rigidbody", "fields": {"mass": 1}}]})"));
    auto* monster = World::FindObjectOfType<MonsterTargetControl>();
    ASSERT_NE(monster, nullptr);
    Animation* anim = monster->GetComponent<Animation>();
    ASSERT_NE(anim, nullptr);

    for (int i = 0; i < 300 && GameController::numberOfTargetsCollidedWithCurrentBall < 1; ++i)
        Frames(1);
    ASSERT_EQ(GameController::numberOfTargetsCollidedWithCurrentBall, 1);
    EXPECT_TRUE(monster->isKilled);
    EXPECT_TRUE(anim->IsPlaying("monster_death"));
    float firstHitClip = anim->time();
    for (int i = 0; i < 300 && GameController::numberOfTargetsCollidedWithCurrentBall < 2; ++i)
        Frames(1);
    ASSERT_EQ(GameController::numberOfTargetsCollidedWithCurrentBall, 2);
    Frames(1);

    EXPECT_EQ(SoundsOf("monster_hit"), 1);
    // the death clip was not started again by the second hit
    if (anim->isPlaying()) {
        EXPECT_GT(anim->time(), firstHitClip + 0.1f);
    }
    // kinematic, it stays where it stood; it is not scored by the hits
    EXPECT_TRUE(monster->GetComponent<Rigidbody>()->isKinematic());
    EXPECT_FALSE(monster->pointsAdded);
}

TEST_F(RoundTest, AnExplosiveCanGrowsAndDropsAwayWithoutAPush) {
    Start();
    ASSERT_TRUE(LoadInline(R"(
      {"name": "Stand", "position": [0, 0.5, 4.5], "components": [{"type": "BoxCollider"}]},
      {"name": "Targets", "children": [{"prefab": "ExplosiveCan", "name": "ExplosiveCan", "position": [0, 1.25, 4.5],
        "components": [{"type": "TargetControl", "fields": {"explosiveForceMultiplier": 1.5}}]}]},
      {"name": "platfrom", "children": [{"prefab": "Can", "name": "Can B", "position": [-4.5, 1.6, 4.5]}]})"));
    ASSERT_NE(WaitForBall(), nullptr);
    // past the camera shake's 2 s guard after level start
    GameSeconds(2.5 - Time::timeSinceLevelLoad());
    GameObject* found = World::Find("Targets/ExplosiveCan");
    ASSERT_NE(found, nullptr);
    ObjectRef ref = found->ref();
    auto alive = [&] { return ref.Get() != nullptr; };
    GameObject* obj = found;
    Vector3 before = obj->transform().position();
    ThrowAt(before);
    for (int i = 0; i < 120 && alive() && obj->name() != "canExploded"; ++i) Frames(1);
    ASSERT_TRUE(alive());
    ASSERT_EQ(obj->name(), "canExploded");
    double explodedAt = Time::realtimeSinceStartup();
    Vector3 atExplosion = obj->transform().position();
    EXPECT_NEAR(glm::length(atExplosion - before), 0.0f, 0.1f);

    EXPECT_EQ(SoundsOf("explosion"), 1);
    EXPECT_GT(shakeCamera::lastTime, 0.0f);
    EXPECT_GT(Tweens::Count(*World::Find("Main Camera")), 0);
    for (auto* r : obj->GetComponentsInChildren<Renderer>(true)) EXPECT_FALSE(r->enabled());
    // held still where it stands (by its constraints, so it reaches cans held on a platform)
    EXPECT_EQ(obj->GetComponent<Rigidbody>()->constraints(), kFreezeAll);

    // grows for 1 s of game time, standing where it was struck
    GameSeconds(1.05);
    ASSERT_TRUE(alive());
    Vector3 p = obj->transform().position();
    EXPECT_NEAR(glm::length(p - atExplosion), 0.0f, 1e-3f);
    // the can grows to (4 m, 4 m, 31/6 m), m being its multiplier
    const float m = 1.5f;
    Vector3 s = obj->transform().localScale();
    EXPECT_NEAR(s.x, 4.0f * m, 0.05f);
    EXPECT_NEAR(s.y, 4.0f * m, 0.05f);
    EXPECT_NEAR(s.z, 31.0f / 6.0f * m, 0.05f);

    // the drop waits 1.2 s of real time; out of sight, the can has also scored by then and is
    // removed 2 s of game time later, so the drop is seen starting (an ease-in back first
    // winds up) rather than arriving
    EXPECT_EQ(ScoreDisplayer::pointsGainedCount, 1);
    while (Time::realtimeSinceStartup() - explodedAt < 1.15) Frames(1);
    ASSERT_TRUE(alive());
    EXPECT_NEAR(glm::length(obj->transform().position() - atExplosion), 0.0f, 1e-3f);
    float moved = 0;
    while (alive() && Time::realtimeSinceStartup() - explodedAt < 1.6) {
        Frames(1);
        if (alive())
            moved = std::max(moved, std::fabs(obj->transform().position().y - atExplosion.y));
    }
    EXPECT_GT(moved, 1.0f);
    EXPECT_FALSE(alive());
}

// Contacts are told after the physics step, when the ball has already knocked the can away; the
// can must still explode where the ball reached it, however the ball's moves are tested.
TEST_F(RoundTest, AnExplosiveCanExplodesWhereTheBallReachedIt) {
    for (auto mode : {CollisionDetection::Continuous, CollisionDetection::Discrete}) {
        SCOPED_TRACE(mode == CollisionDetection::Continuous ? "swept ball" : "unswept ball");
        Start();
        ASSERT_TRUE(LoadInline(R"(
          {"name": "Stand", "position": [0, 0.5, 4.5], "components": [{"type": "BoxCollider"}]},
          {"name": "Targets", "children": [{"prefab": "ExplosiveCan", "name": "ExplosiveCan",
            "position": [0, 1.25, 4.5]}]})"));
        BallControl* ball = WaitForBall();
        ASSERT_NE(ball, nullptr);
        ball->GetComponent<Rigidbody>()->SetCollisionDetection(mode);
        GameObject* can = World::Find("Targets/ExplosiveCan");
        ASSERT_NE(can, nullptr);
        Vector3 before = can->transform().position();
        ThrowAt(before);
        for (int i = 0; i < 120 && can->name() != "canExploded"; ++i) Frames(1);
        ASSERT_EQ(can->name(), "canExploded");
        EXPECT_NEAR(glm::length(can->transform().position() - before), 0.0f, 1e-3f);
        Frames(10);
        EXPECT_NEAR(glm::length(can->transform().position() - before), 0.0f, 1e-3f);
    }
}

TEST_F(RoundTest, AnExtraCanWinsOneBallAndScoresOnce) {
    Start();
    ASSERT_TRUE(LoadInline(R"(
      {"name": "Stand", "position": [0, 0.5, 4.5], "components": [{"type": "BoxCollider"}]},
      {"name": "Targets", "children": [{"prefab": "ExtraCan", "name": "ExtraCan", "position": [0, 1.25, 4.5]}]},
      {"name": "platfrom", "children": [{"prefab": "Can", "name": "Can B", "position": [-1.3, 1.6, 4.5]}]})"));
    BallControl* ball = WaitForBall();
    ASSERT_NE(ball, nullptr);
    ObjectRef ballRef = ball->gameObject().ref();
    ThrowAt({0, 1.25f, 4.5f});
    for (int i = 0; i < 120 && ScoreDisplayer::pointsGainedCount == 0; ++i) Frames(1);

    ASSERT_EQ(ScoreDisplayer::pointsGainedCount, 1);
    EXPECT_EQ(ScoreDisplayer::ballsLeftCount, 4);
    EXPECT_NE(World::Find("Targets/can"), nullptr);  // renamed, so it pays out once
    GameObject* popup = World::Find("XtraPopUp");
    ASSERT_NE(popup, nullptr);
    ASSERT_NE(ballRef.Get(), nullptr);
    EXPECT_NEAR(popup->transform().position().z, ballRef.Get()->transform().position().z - 4, 0.3f);

    // the thrown ball is still spent when the next one comes
    GameSeconds(2);
    EXPECT_EQ(ScoreDisplayer::ballsLeftCount, 3);
    EXPECT_EQ(ScoreDisplayer::pointsGainedCount, 1);
    EXPECT_EQ(GameController::OnScreenCansCount, 1);
    // counted out by the ball itself, not by a fall
    auto scored = trace.OfType("target scored");
    ASSERT_EQ(scored.size(), 1u);
    EXPECT_EQ(scored[0].Get("reason"), "struck");
}

// A can that has been seen scores when it is out of every camera's view; one that was never in
// view (a level too wide for a very narrow screen) does not, so it cannot win a round unthrown.
TEST_F(RoundTest, OnlyACanThatWasSeenScoresByBeingOutOfView) {
    struct Case {
        const char* what;
        Vector3 start;  // on a stand of its own
        bool movedAway;
        bool scores;
    };
    const Case cases[] = {{"seen, then carried out of view", {0, 1.25f, 4.5f}, true, true},
                          {"never in view", {40, 1.25f, 4.5f}, false, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Start();
        trace.events.clear();
        std::string at = std::to_string(c.start.x) + ", " + std::to_string(c.start.y) + ", " +
                         std::to_string(c.start.z);
        ASSERT_TRUE(LoadInline(R"({"name": "Stand", "position": [)" + std::to_string(c.start.x) +
                               R"(, 0.5, 4.5], "components": [{"type": "BoxCollider"}]},
          {"name": "Targets", "children": [{"prefab": "Can", "name": "Can A", "position": [)" +
                               at + R"(]}]},
          {"name": "platfrom", "children": [{"prefab": "Can", "name": "Can B", "position": [-1.3, 1.6, 4.5]}]})"));
        GameSeconds(1.0);
        GameObject* can = World::Find("Targets/Can A");
        ASSERT_NE(can, nullptr);
        if (c.movedAway) {
            can->GetComponent<Rigidbody>()->SetKinematic(true);
            can->transform().SetPosition({60, 1.25f, 4.5f});
        }
        GameSeconds(1.2);
        auto scored = trace.OfType("target scored");
        if (c.scores) {
            ASSERT_EQ(scored.size(), 1u);
            EXPECT_EQ(scored[0].Get("reason"), "out of view");
        } else {
            EXPECT_TRUE(scored.empty());
            EXPECT_EQ(GameController::OnScreenCansCount, 2);
        }
    }
}

// The escape's shake swings the view past the cans at its edge: out of view only while the
// camera shakes is not knocked out; still out of view once it has settled is.
TEST_F(RoundTest, OutOfViewDuringTheEscapeShakeCountsOnlyOnceTheCameraSettles) {
    Start();
    ASSERT_TRUE(LoadInline(R"(
      {"name": "Targets", "children": [{"prefab": "Can", "name": "Can A", "position": [0, 1.25, 4.5],
        "components": [{"type": "Rigidbody", "fields": {"isKinematic": true}}]}]},
      {"name": "platfrom", "children": [{"prefab": "Can", "name": "Can B", "position": [-1.3, 1.6, 4.5]}]})"));
    GameSeconds(2.5);  // in view and seen; the shake has a guard of its own at level start
    GameObject* can = World::Find("Targets/Can A");
    GameController* gc = World::FindObjectOfType<GameController>();
    ASSERT_NE(can, nullptr);
    ASSERT_NE(gc, nullptr);
    const Vector3 home = can->transform().position();

    gc->ShakeScreen();
    ASSERT_TRUE(GameController::IsScreenShaking());
    can->transform().SetPosition({60, 1.25f, 4.5f});
    Frames(3);
    can->transform().SetPosition(home);
    GameSeconds(1.0);  // the periodic check has run with the camera settled, the can in view
    EXPECT_TRUE(trace.OfType("target scored").empty());

    gc->ShakeScreen();
    can->transform().SetPosition({60, 1.25f, 4.5f});
    Frames(3);
    EXPECT_TRUE(trace.OfType("target scored").empty());
    GameSeconds(1.0);
    auto scored = trace.OfType("target scored");
    ASSERT_EQ(scored.size(), 1u);
    EXPECT_EQ(scored[0].Get("reason"), "out of view");
}

// Level time starts again with each level: a shake stamped in the level before, even one that
// this level's clock is about to reach, must not hold back a can knocked out of view here.
TEST_F(RoundTest, AShakeOfTheLevelBeforeHoldsBackNoCanOutOfView) {
    Start();
    GameController::lastCameraShakeTime = 2.3f;  // an escape 2.3 s into the level before
    ASSERT_TRUE(LoadInline(R"(
      {"name": "Targets", "children": [{"prefab": "Can", "name": "Can A", "position": [0, 1.25, 4.5],
        "components": [{"type": "Rigidbody", "fields": {"isKinematic": true}}]}]},
      {"name": "platfrom", "children": [{"prefab": "Can", "name": "Can B", "position": [-1.3, 1.6, 4.5]}]})"));
    GameSeconds(2.5);
    GameObject* can = World::Find("Targets/Can A");
    ASSERT_NE(can, nullptr);
    EXPECT_FALSE(GameController::IsScreenShaking());
    can->transform().SetPosition({60, 1.25f, 4.5f});
    Frames(3);
    auto scored = trace.OfType("target scored");
    ASSERT_EQ(scored.size(), 1u);
    EXPECT_EQ(scored[0].Get("reason"), "out of view");
}
