/*
 * Checks how rigid bodies answer to forces, flags, constraints, sleep and changes made by code.
 * The pattern is to set up a body, run a known number of fixed steps and compare position and
 * velocity with values worked out by hand. Several tests place a second body beside the first as a
 * control, so that holding still is shown to come from the setting and not from a stopped world.
 * Setters are called between steps, and some checks follow with no step at all to show that the
 * change acts at once.
 */
#include <gtest/gtest.h>

#include "PhysicsFixture.h"
#include "support/LogCapture.h"

using RigidbodyTest = PhysicsTest;

namespace {
// The tolerance applies to each axis by itself, not to the distance between the points.
void ExpectNear(const Vector3& got, const Vector3& want, float tol, const std::string& what) {
    EXPECT_NEAR(got.x, want.x, tol) << what;
    EXPECT_NEAR(got.y, want.y, tol) << what;
    EXPECT_NEAR(got.z, want.z, tol) << what;
}
}  // namespace

TEST_F(RigidbodyTest, ThrownBallFollowsTheBallisticPath) {
    // As in the game: the ball slides in kinematic and weightless, then is released and thrown.
    Rigidbody& ball = Ball("Ball", {-3, 1, 0}, 0.1f, 0.6f);
    ball.SetKinematic(true);
    ball.SetUseGravity(false);
    for (int i = 0; i < 5; ++i) {
        // While kinematic, the ball goes where its transform is put: five moves of 0.5 take it
        // from x = -3 to -0.5.
        ball.transform().Translate({0.5f, 0, 0});
        Steps(1);
    }
    // From here the counter measures the steps since the throw, which the loop below relies on.
    StepCounter() = 0;
    ball.transform().SetPosition({0, 1, 0});
    ball.SetKinematic(false);
    Vector2 swipe(0.3f, 1.2f);
    // Gives (0.87, 3.75, 20); divided by the mass of 0.6, the starting velocity is about (1.45,
    // 6.25, 33.3).
    Vector3 impulse(2.9f * swipe.x, 3.125f * swipe.y, 20);
    ball.AddForce(impulse, ForceMode::Impulse);
    ball.SetUseGravity(true);
    // Set before the first step after the throw, so the whole flight uses this gravity.
    Physics::SetGravity({0, -9.6f, 0});
    Vector3 v0 = impulse / ball.mass();
    ExpectNear(ball.velocity(), v0, 1e-4f, "an impulse changes the velocity at once");

    const float dt = Time::fixedDeltaTime;
    const Vector3 g = Physics::gravity();
    for (int n : {10, 25, 50}) {
        // The values of n are totals since the throw, so the three rounds run 10, 15 and 25 steps.
        Steps(n - StepCounter());
        float t = n * dt;
        Vector3 expected = Vector3(0, 1, 0) + v0 * t + 0.5f * g * t * t;
        // A fixed-step integrator runs ahead of the exact curve by at most half a step of
        // gravity's speed gain per second of flight.
        float tol = 0.5f * glm::length(g) * t * dt + 1e-3f;
        ExpectNear(ball.transform().position(), expected, tol, "after " + std::to_string(n));
        ExpectNear(ball.velocity(), v0 + g * t, 1e-3f, "velocity after " + std::to_string(n));
    }
}

TEST_F(RigidbodyTest, KinematicAndWeightlessBodiesHoldStill) {
    struct Case {
        const char* what;
        bool kinematic, gravity;
    };
    const Case cases[] = {{"kinematic with gravity", true, true},
                          {"dynamic without gravity", false, false},
                          {"kinematic without gravity", true, false}};
    std::vector<Rigidbody*> bodies;
    std::vector<Vector3> starts;
    float x = 0;
    for (auto& c : cases) {
        // The bodies stand at x = 2, 4 and 6 with the control at 8, too far apart to touch.
        starts.push_back({x += 2, 3, 0});
        Rigidbody& rb = Ball(c.what, starts.back());
        rb.SetKinematic(c.kinematic);
        rb.SetUseGravity(c.gravity);
        bodies.push_back(&rb);
    }
    Rigidbody& falling = Ball("control", {x += 2, 3, 0});
    Steps(50);
    for (std::size_t i = 0; i < bodies.size(); ++i)
        ExpectNear(bodies[i]->transform().position(), starts[i], 1e-5f,
                   bodies[i]->gameObject().name());
    EXPECT_LT(falling.transform().position().y, 0) << "the control body fell";

    // A kinematic body pushed by a force stays put; switching gravity back on lets it fall.
    bodies[0]->AddForce({0, 100, 0}, ForceMode::Impulse);
    bodies[1]->SetUseGravity(true);
    Steps(10);
    // The impulse must leave no trace in the position, although the body has gravity switched on
    // as well.
    EXPECT_FLOAT_EQ(bodies[0]->transform().position().y, 3);
    EXPECT_LT(bodies[1]->transform().position().y, 2.9f);
}

TEST_F(RigidbodyTest, ForcesLastOneStepAndImpulsesActAtOnce) {
    // With no gravity, the pushes are the only source of speed.
    Physics::SetGravity({0, 0, 0});
    Rigidbody& pushed = Ball("pushed", {0, 0, 0}, 0.1f, 2);
    Rigidbody& kicked = Ball("kicked", {5, 0, 0}, 0.1f, 2);
    pushed.AddForce({10, 0, 0});
    kicked.AddForce({10, 0, 0}, ForceMode::VelocityChange);
    // The mass is 2, so an ordinary impulse of 10 would have given a speed of 5.
    EXPECT_FLOAT_EQ(kicked.velocity().x, 10) << "a velocity change ignores mass";
    // Five steps tell the two apart: a force that stayed on would reach 0.5, while a single step
    // gives 0.1.
    Steps(5);
    // 10 N on 2 kg for one step of 0.02 s, and no more after it.
    EXPECT_NEAR(pushed.velocity().x, 10.0f / 2 * Time::fixedDeltaTime, 1e-5f);
    EXPECT_FLOAT_EQ(kicked.velocity().x, 10);
}

TEST_F(RigidbodyTest, ConstraintsFreezeAxes) {
    Physics::SetGravity({0, 0, 0});
    Rigidbody& free = Ball("free", {0, 0, 0});
    Rigidbody& frozen = Ball("frozen", {5, 0, 0});
    // The flags combine, so x and all rotation are locked while y and z stay free.
    frozen.SetConstraints(kFreezePositionX | kFreezeRotation);
    // The push acts 0.1 in front of the centre on z, so besides the motion along x and y it also
    // gives a turning force. The free ball shows that both effects would be there without the
    // constraints.
    for (Rigidbody* rb : {&free, &frozen})
        rb->AddForceAtPosition({1, 1, 0}, rb->transform().position() + Vector3(0, 0, 0.1f),
                               ForceMode::Impulse);
    Steps(10);
    EXPECT_GT(free.transform().position().x, 0.1f);
    EXPECT_GT(glm::length(free.angularVelocity()), 0.1f) << "an off-centre push turns the body";
    EXPECT_FLOAT_EQ(frozen.transform().position().x, 5);
    EXPECT_GT(frozen.transform().position().y, 0.1f) << "the free axis still moves";
    EXPECT_FLOAT_EQ(glm::length(frozen.angularVelocity()), 0);
}

TEST_F(RigidbodyTest, SleepHoldsABodyUntilWokenOrTouched) {
    Rigidbody& rb = Ball("sleeper", {0, 2, 0});
    // The body hangs in the air with gravity on, so only sleep can keep it at exactly 2 during the
    // steps.
    rb.Sleep();
    Steps(20);
    EXPECT_TRUE(rb.IsSleeping());
    EXPECT_FLOAT_EQ(rb.transform().position().y, 2);
    rb.WakeUp();
    EXPECT_FALSE(rb.IsSleeping());
    Steps(20);
    EXPECT_LT(rb.transform().position().y, 1.5f);

    // A body resting on the floor falls asleep by itself.
    Floor();
    // Starts with its centre one radius above the floor, already at rest, so the 60 steps are
    // there for it to settle and fall asleep.
    Rigidbody& rest = Ball("rest", {3, 0.1f, 0});
    Steps(60);
    EXPECT_TRUE(rest.IsSleeping());
    EXPECT_NEAR(rest.transform().position().y, 0.1f, 0.01f);
}

TEST_F(RigidbodyTest, CodeMovesAreSyncedAndBadValuesRefused) {
    Floor();
    Rigidbody& rb = Ball("moved", {0, 0.1f, 0});
    // The ball first settles under Bullet's control, so the move that follows has to replace a
    // position the simulation already holds.
    Steps(5);
    rb.transform().SetPosition({4, 3, 0});
    Steps(1);
    EXPECT_NEAR(rb.transform().position().x, 4, 1e-4f) << "a teleport by code reaches Bullet";
    // Being lower than 3 shows that the moved body is awake and falling, not just redrawn
    // elsewhere.
    EXPECT_LT(rb.transform().position().y, 3);

    // A kinematic lift moved by code carries a resting body up.
    GameObject& lift = Box("lift", {10, 0.5f, 0}, {2, 1, 2});
    auto* liftBody = lift.AddComponent<Rigidbody>();
    liftBody->SetKinematic(true);
    // The lift's top is at 0.5 + 0.5 = 1, so a ball of radius 0.1 rests with its centre at 1.1.
    Rigidbody& rider = Ball("rider", {10, 1.1f, 0});
    Steps(30);
    for (int i = 0; i < 30; ++i) {
        // Thirty moves of 0.02 raise the lift by 0.6, which takes the rider from 1.1 to 1.7. One
        // step after each move lets the contact carry the ball along.
        lift.transform().Translate({0, 0.02f, 0});
        Steps(1);
    }
    EXPECT_NEAR(rider.transform().position().y, 1.7f, 0.03f);

    LogCapture log;
    rb.SetMass(-1);
    rb.SetDrag(-2);
    EXPECT_TRUE(log.HasError("mass of moved must be above 0"));
    EXPECT_TRUE(log.HasError("drag of moved must not be negative"));
    // The values are those from before the refused calls: the mass that Ball set by default and a
    // drag of 0.
    EXPECT_FLOAT_EQ(rb.mass(), 1);
    EXPECT_FLOAT_EQ(rb.drag(), 0);
}

TEST_F(RigidbodyTest, BodiesAddedRemovedAndFlippedAtRunTime) {
    Floor();
    GameObject& can = Can("can", {0, 0.6f, 0}, 0.1f, 0.2f);
    Steps(5);
    EXPECT_FLOAT_EQ(can.transform().position().y, 0.6f) << "a collider alone is static";

    // Adding the body to an existing collider turns the static can into a dynamic one. It then
    // rests at half its height of 0.2.
    auto* rb = can.AddComponent<Rigidbody>();
    Steps(40);
    EXPECT_NEAR(can.transform().position().y, 0.1f, 0.01f) << "with a rigid body it falls";

    // The step gives the removal a frame to take effect before the can is moved.
    World::Destroy(rb);
    Steps(1);
    can.transform().SetPosition({0, 2, 0});
    Steps(20);
    EXPECT_FLOAT_EQ(can.transform().position().y, 2) << "without it, static again";
    RaycastHit hit;
    // The ray comes from above and meets the can near y = 2.1 before it could reach the floor.
    EXPECT_TRUE(Physics::Raycast({{0, 5, 0}, {0, -1, 0}}, hit));
    EXPECT_EQ(hit.collider, can.GetComponent<Collider>()) << "and it still collides";

    // Disabling the collider takes it out of the world; enabling puts it back.
    can.GetComponent<Collider>()->SetEnabled(false);
    // No step is run after the change, so the query itself has to notice that the collider is
    // disabled. The same ray then passes through to the floor.
    EXPECT_TRUE(Physics::Raycast({{0, 5, 0}, {0, -1, 0}}, hit));
    EXPECT_EQ(hit.object.Get()->name(), "floor");
    can.GetComponent<Collider>()->SetEnabled(true);
    EXPECT_TRUE(Physics::Raycast({{0, 5, 0}, {0, -1, 0}}, hit));
    EXPECT_EQ(hit.object.Get()->name(), "can");
}

TEST_F(RigidbodyTest, ChildCollidersAndScaleShapeTheBody) {
    Floor();
    // A body whose only collider is a child box 0.5 below it rests with the box on the floor.
    GameObject& parent = World::CreateObject("parent");
    parent.transform().SetPosition({0, 3, 0});
    // The parent has no collider of its own, so its body must take its shape from the child added
    // below.
    parent.AddComponent<Rigidbody>();
    GameObject& foot = Box("foot", {0, 2.5f, 0}, {0.4f, 0.2f, 0.4f});
    // Attached after it was placed, the box keeps its world height of 2.5, which is 0.5 below the
    // parent.
    foot.transform().SetParent(&parent.transform());
    // A sphere of radius 0.5 on an object scaled by 2 rests on its full radius of 1.
    Rigidbody& big = Ball("big", {3, 2, 0}, 0.5f);
    big.transform().SetLocalScale({2, 2, 2});
    Steps(100);
    // The foot is 0.2 high, so its centre rests at 0.1 and the parent stays 0.5 above that, at
    // 0.6.
    EXPECT_NEAR(foot.transform().position().y, 0.1f, 0.01f);
    EXPECT_NEAR(parent.transform().position().y, 0.6f, 0.01f);
    EXPECT_NEAR(big.transform().position().y, 1.0f, 0.01f);
}
