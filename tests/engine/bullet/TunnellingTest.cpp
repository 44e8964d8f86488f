#include <gtest/gtest.h>

#include <btBulletDynamicsCommon.h>

#include "PhysicsFixture.h"

// A ball that moves further in one step than a can is thick would step over it; these shots
// start at every point within one step of travel so each lands at a different phase.
class TunnellingTest : public PhysicsTest {
protected:
    static constexpr float kBallRadius = 0.02f;
    static constexpr int kOffsets = 10;

    /// Fires a weightless ball at a can standing at the origin; true when either saw a contact.
    bool Shoot(float speed, float canRadius, float offsetFraction, float sideways,
               CollisionDetection mode, bool canHasBody) {
        Restart();
        GameObject& can = Can("can", {0, 0, 0}, canRadius, 0.12f);
        can.AddComponent<ContactRecorder>();
        if (canHasBody) {
            auto* rb = can.AddComponent<Rigidbody>();
            rb->SetUseGravity(false);
            rb->SetMass(0.05f);
        }
        float travel = speed * Time::fixedDeltaTime;
        float start = canRadius + kBallRadius + 0.05f + travel * (1 + offsetFraction);
        Rigidbody& ball = Ball("Ball", {sideways, 0, -start}, kBallRadius, 0.6f);
        ball.gameObject().AddComponent<ContactRecorder>();
        ball.SetUseGravity(false);
        ball.SetCollisionDetection(mode);
        ball.SetVelocity({0, 0, speed});
        int steps = static_cast<int>(2 * start / travel) + 4;
        Steps(steps);
        bool hit = false;
        for (auto& c : ContactLog()) hit = hit || (c.receiver == "can" && c.other == "Ball");
        return hit;
    }
};

// Automatic sweeps only moves long enough to pass through something; it must still catch every
// one of these shots.
TEST_F(TunnellingTest, EveryShotAtACanHitsIt) {
    const float speeds[] = {5, 10, 20, 40};  // 40 m/s is beyond the fastest throw
    const float canRadii[] = {0.0165f, 0.05f, 0.15f};
    for (auto mode : {CollisionDetection::Automatic, CollisionDetection::Continuous})
        for (bool canHasBody : {false, true})
            for (float speed : speeds)
                for (float r : canRadii)
                    for (int i = 0; i < kOffsets; ++i) {
                        float f = static_cast<float>(i) / kOffsets;
                        EXPECT_TRUE(Shoot(speed, r, f, 0, mode, canHasBody))
                            << speed << " m/s at a can of radius " << r << ", offset " << f
                            << (canHasBody ? ", dynamic can" : ", static can")
                            << (mode == CollisionDetection::Automatic ? ", automatic" : "");
                    }
}

TEST_F(TunnellingTest, AShotPastTheCanReportsNoHit) {
    for (auto mode : {CollisionDetection::Automatic, CollisionDetection::Continuous})
        for (float speed : {5.0f, 40.0f})
            for (float r : {0.0165f, 0.15f})
                EXPECT_FALSE(Shoot(speed, r, 0.5f, r + kBallRadius + 0.01f, mode, false))
                    << speed << " m/s, 1 cm past a can of radius " << r;
}

// An automatic body is swept once a step's move is longer than its own inner radius and the
// thinnest collider's together; the world's thinnest follows colliders as they come and go.
TEST_F(TunnellingTest, AutomaticSweepsFromTheThinnestColliderThereIs) {
    Floor();  // 0.5 m half thickness
    Rigidbody& body = Ball("body", {0, 1, 0}, 0.1f);
    Rigidbody& ball = Ball("Ball", {1, 1, 0}, 0.05f);
    ball.SetCollisionDetection(CollisionDetection::Continuous);
    Steps(1);
    auto threshold = [&](Rigidbody& rb) { return physics->BodyOf(rb)->getCcdMotionThreshold(); };
    // The thinnest is the ball itself (0.05): the body from 0.15, the ball from its own 0.05.
    EXPECT_NEAR(threshold(body), 0.15f, 1e-5f);
    EXPECT_NEAR(threshold(ball), 0.05f, 1e-5f);

    GameObject& board = Box("board", {0, 3, 0}, {1, 0.02f, 1});
    Steps(1);
    EXPECT_NEAR(threshold(body), 0.11f, 1e-5f) << "a 2 cm board came";
    EXPECT_NEAR(threshold(ball), 0.05f, 1e-5f);

    World::Destroy(&board);
    Steps(2);
    EXPECT_NEAR(threshold(body), 0.15f, 1e-5f) << "the board went";

    body.SetCollisionDetection(CollisionDetection::Discrete);
    EXPECT_EQ(threshold(body), 0.0f);
}

TEST_F(TunnellingTest, WithoutContinuousCollisionThinCansAreMissed) {
    // The reason for the sweep: at 10 m/s the ball moves 0.2 m per step, more than the 0.033 m
    // can and its own 0.04 m together.
    int misses = 0;
    for (int i = 0; i < kOffsets; ++i)
        if (!Shoot(10, 0.0165f, static_cast<float>(i) / kOffsets, 0, CollisionDetection::Discrete,
                   false))
            ++misses;
    RecordProperty("missesOutOf10", misses);
    EXPECT_GE(misses, 5);
}
