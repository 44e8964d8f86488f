#include <gtest/gtest.h>

#include "PhysicsFixture.h"

// A ball that moves further in one step than a can is thick would step over it; these shots
// start at every point within one step of travel so each lands at a different phase.
class TunnellingTest : public PhysicsTest {
protected:
    static constexpr float kBallRadius = 0.02f;
    static constexpr int kOffsets = 10;

    /// Fires a weightless ball at a can standing at the origin; true when either saw a contact.
    bool Shoot(float speed, float canRadius, float offsetFraction, float sideways, bool ccd,
               bool canHasBody) {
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
        ball.SetContinuousCollision(ccd);
        ball.SetVelocity({0, 0, speed});
        int steps = static_cast<int>(2 * start / travel) + 4;
        Steps(steps);
        bool hit = false;
        for (auto& c : ContactLog()) hit = hit || (c.receiver == "can" && c.other == "Ball");
        return hit;
    }
};

TEST_F(TunnellingTest, EveryShotAtACanHitsIt) {
    const float speeds[] = {5, 10, 20, 40};  // 40 m/s is beyond the fastest throw
    const float canRadii[] = {0.0165f, 0.05f, 0.15f};
    for (bool canHasBody : {false, true})
        for (float speed : speeds)
            for (float r : canRadii)
                for (int i = 0; i < kOffsets; ++i) {
                    float f = static_cast<float>(i) / kOffsets;
                    EXPECT_TRUE(Shoot(speed, r, f, 0, true, canHasBody))
                        << speed << " m/s at a can of radius " << r << ", offset " << f
                        << (canHasBody ? ", dynamic can" : ", static can");
                }
}

TEST_F(TunnellingTest, AShotPastTheCanReportsNoHit) {
    for (float speed : {5.0f, 40.0f})
        for (float r : {0.0165f, 0.15f})
            EXPECT_FALSE(Shoot(speed, r, 0.5f, r + kBallRadius + 0.01f, true, false))
                << speed << " m/s, 1 cm past a can of radius " << r;
}

TEST_F(TunnellingTest, WithoutContinuousCollisionThinCansAreMissed) {
    // The reason for the sweep: at 10 m/s the ball moves 0.2 m per step, more than the 0.033 m
    // can and its own 0.04 m together.
    int misses = 0;
    for (int i = 0; i < kOffsets; ++i)
        if (!Shoot(10, 0.0165f, static_cast<float>(i) / kOffsets, 0, false, false)) ++misses;
    RecordProperty("missesOutOf10", misses);
    EXPECT_GE(misses, 5);
}
