#include <gtest/gtest.h>

#include "PhysicsFixture.h"

using ContactTest = PhysicsTest;

namespace {
// Does to the body it first hits what the game's ball does to a can: gives it a rigid body
// when it has none, makes it fall and pushes it for one step.
class Striker : public Component {
public:
    bool struck = false;
    // Acts on the first can only; the floor and other untagged objects do not use up the one
    // strike.
    void OnContact(const Contact& c) override {
        if (struck || !c.other || !c.other->CompareTag("Can")) return;
        struck = true;
        auto* rb = c.other->GetComponent<Rigidbody>();
        if (!rb) rb = c.other->AddComponent<Rigidbody>();
        // The kinematic flag has to go before the force is added, since a kinematic body does not
        // move under forces. At 400 N, one step of 0.02 s gives a push of 8 N s.
        rb->SetKinematic(false);
        rb->SetUseGravity(true);
        rb->AddForce(Vector3(0, 0, 1) * 400.0f);
    }
};
// Destroys whatever touches it, at once.
class Crusher : public Component {
public:
    // The other object is gone before this call returns, while further contacts of the same step
    // may still be waiting for delivery.
    void OnContact(const Contact& c) override {
        if (c.other) World::DestroyImmediate(c.other);
    }
};
}  // namespace

// While everything sleeps the backend skips its walks over contacts and bodies; a world at rest
// for a while still hears a pair the step it begins touching (a body moved by code into a
// sleeping can), and a sleeping stack woken after the rest reports none of the pairs that were
// touching all along as new.
TEST_F(ContactTest, AfterALongRestTouchesAreHeardInTheirStepAndOldOnesStayOld) {
    Floor();
    std::vector<Rigidbody*> cans;
    for (int i = 0; i < 3; ++i) {
        GameObject& can = Can("can" + std::to_string(i), {0, 0.061f + 0.121f * i, 0}, 0.05f, 0.12f);
        can.AddComponent<ContactRecorder>();
        auto* rb = can.AddComponent<Rigidbody>();
        rb->SetMass(0.1f);
        cans.push_back(rb);
    }
    GameObject& pusher = Box("pusher", {2, 0.06f, 0}, {0.1f, 0.1f, 0.1f});
    pusher.AddComponent<Rigidbody>()->SetKinematic(true);
    pusher.AddComponent<ContactRecorder>();
    Steps(150);
    for (auto* rb : cans) ASSERT_TRUE(rb->IsSleeping());
    Steps(100);

    ContactLog().clear();
    for (auto* rb : cans) rb->WakeUp();
    Steps(3);
    EXPECT_TRUE(ContactLog().empty()) << ContactLog().front().receiver << " and "
                                      << ContactLog().front().other << " reported again";

    Steps(100);
    ContactLog().clear();
    const int step = StepCounter() + 1;
    pusher.transform().SetPosition({0.08f, 0.06f, 0});
    Steps(1);
    auto heard = ContactsOf("pusher");
    ASSERT_FALSE(heard.empty());
    EXPECT_EQ(heard.front().other, "can0");
    EXPECT_EQ(heard.front().step, step);
}

// Registers the two handler types once. The registry keeps its entries from one test to the next,
// hence the check before each registration.
class ContactKindsTest : public ContactTest {
protected:
    void SetUp() override {
        ContactTest::SetUp();
        if (!TypeRegistry::Of<Striker>()) TypeRegistry::Register<Striker, Component>("Striker");
        if (!TypeRegistry::Of<Crusher>()) TypeRegistry::Register<Crusher, Component>("Crusher");
    }
};

TEST_F(ContactTest, RaisedOncePerNewPairWithPointsOnBothSides) {
    // Gravity is set here so that the impact speed can be worked out by hand.
    Physics::SetGravity({0, -9.6f, 0});
    GameObject& floor = Floor();
    floor.AddComponent<ContactRecorder>();
    Rigidbody& ball = Ball("Ball", {0, 1, 0}, 0.1f);
    ball.gameObject().AddComponent<ContactRecorder>();
    Steps(100);  // falls, lands, rests: several points and many steps of touching

    auto onBall = ContactsOf("Ball");
    auto onFloor = ContactsOf("floor");
    ASSERT_EQ(onBall.size(), 1u);
    ASSERT_EQ(onFloor.size(), 1u);
    EXPECT_EQ(onBall[0].other, "floor");
    EXPECT_EQ(onFloor[0].other, "Ball");
    EXPECT_FALSE(onBall[0].trigger);
    ASSERT_FALSE(onBall[0].points.empty());
    const ContactPoint& p = onBall[0].points[0];
    EXPECT_NEAR(p.point.x, 0, 0.01f);
    // Seen at the end of the step that closed the gap: up to one step of travel (4.2 m/s x
    // 0.02 s) deep.
    EXPECT_NEAR(p.point.y, 0, 0.085f) << "the point lies where the ball meets the floor";
    // Zero means just touching and a negative value means overlap.
    EXPECT_LE(p.separation, 0);
    EXPECT_NEAR(p.normal.y, 1, 1e-3f) << "the ball's normal points from the floor to the ball";
    EXPECT_NEAR(onFloor[0].points[0].normal.y, -1, 1e-3f);
    // Falling 0.9 m under 9.6 m/s^2 gives about 4.2 m/s at impact.
    EXPECT_NEAR(onBall[0].relativeVelocity.y, -4.2f, 0.25f);
    // The velocity is the receiver's own minus the other's: -4.2 - 0 for the ball and 0 - (-4.2)
    // for the floor.
    EXPECT_NEAR(onFloor[0].relativeVelocity.y, 4.2f, 0.25f);
}

TEST_F(ContactTest, EveryNewTouchOfABouncingBallIsReported) {
    GameObject& floor = Floor();
    floor.GetComponent<Collider>()->SetMaterial({0.5f, 0.9f});
    Rigidbody& ball = Ball("Ball", {0, 1, 0}, 0.1f);
    ball.gameObject().GetComponent<Collider>()->SetMaterial({0.5f, 0.9f});
    ball.gameObject().AddComponent<ContactRecorder>();
    int bounces = 0;
    bool wasUp = true;
    for (int i = 0; i < 150; ++i) {
        Steps(1);
        // The limit is just above the resting height of 0.1. A bounce is counted when the ball
        // crosses from above it to below, so resting on the floor adds nothing.
        bool up = ball.transform().position().y > 0.105f;
        if (wasUp && !up) ++bounces;
        wasUp = up;
    }
    ASSERT_GE(bounces, 3) << "a bouncy ball on a bouncy floor bounces";
    int reported = static_cast<int>(ContactsOf("Ball").size());
    EXPECT_GE(reported, 3);
    // A touch that was reported again while it lasted would push the count above the bounces seen.
    EXPECT_LE(reported, bounces);
}

TEST_F(ContactTest, TriggersReportEnterAndPushNothing) {
    GameObject& zone = Box("zone", {0, 0, 0}, {2, 0.5f, 2});
    zone.GetComponent<Collider>()->SetTrigger(true);
    zone.AddComponent<ContactRecorder>();
    Rigidbody& ball = Ball("Ball", {0, 2, 0});
    ball.gameObject().AddComponent<ContactRecorder>();
    // There is no floor in this test, so only the zone could stop the ball.
    Steps(60);
    auto onZone = ContactsOf("zone");
    auto onBall = ContactsOf("Ball");
    ASSERT_EQ(onZone.size(), 1u);
    ASSERT_EQ(onBall.size(), 1u);
    EXPECT_TRUE(onZone[0].trigger);
    EXPECT_EQ(onZone[0].other, "Ball");
    EXPECT_EQ(onBall[0].other, "zone");
    EXPECT_LT(ball.transform().position().y, -2) << "the ball fell straight through";
}

TEST_F(ContactKindsTest, HandlersMayAddBodiesAndFlipFlagsOfWhatTheyHit) {
    Floor();
    // A static can and a kinematic can on a platform, each hit by a ball.
    GameObject& loose = Can("loose", {0, 1, 0}, 0.1f, 0.2f);
    GameObject& held = Can("held", {3, 1, 0}, 0.1f, 0.2f);
    auto* heldBody = held.AddComponent<Rigidbody>();
    heldBody->SetKinematic(true);
    heldBody->SetUseGravity(false);
    for (GameObject* can : {&loose, &held}) {
        // Each ball starts 2 behind its can on z at the same height. Without gravity it flies
        // straight, and at 10 per second it covers the 1.8 between the surfaces in about 9 steps.
        Rigidbody& ball = Ball("Ball", can->transform().position() - Vector3(0, 0, 2), 0.1f);
        ball.SetUseGravity(false);
        ball.gameObject().AddComponent<Striker>();
        ball.SetVelocity({0, 0, 10});
    }
    Steps(100);
    for (GameObject* can : {&loose, &held}) {
        auto* rb = can->GetComponent<Rigidbody>();
        ASSERT_NE(rb, nullptr) << can->name();
        EXPECT_FALSE(rb->isKinematic());
        // Both cans started at 1, and one of them had to gain a body in the handler before it
        // could fall at all.
        EXPECT_LT(can->transform().position().y, 0.3f) << can->name() << " fell to the floor";
        EXPECT_GT(can->transform().position().z, 0.3f) << can->name() << " was pushed away";
    }
}

TEST_F(ContactKindsTest, AHandlerMayDestroyTheOtherBodyAtOnce) {
    GameObject& floor = Floor();
    // The order matters: Crusher is added before the recorder, so the other object is already
    // destroyed when the recorder's turn comes.
    floor.AddComponent<Crusher>();
    floor.AddComponent<ContactRecorder>();
    for (int i = 0; i < 3; ++i) {
        // The balls are 0.5 apart and start at the same height, so they do not touch each other
        // and reach the floor together. That puts several destructions into one round of contacts.
        Rigidbody& b = Ball("Ball" + std::to_string(i), {i * 0.5f, 0.5f, 0}, 0.1f);
        b.gameObject().AddComponent<ContactRecorder>();
    }
    Steps(60);
    EXPECT_EQ(World::Find("Ball0"), nullptr);
    EXPECT_EQ(World::Find("Ball2"), nullptr);
    EXPECT_TRUE(ContactsOf("Ball0").empty()) << "no handler runs for a destroyed body";
    EXPECT_EQ(ContactsOf("floor").size(), 0u)
        << "the floor's later recorder sees the other gone and is skipped";
    Steps(10);
    EXPECT_EQ(physics->bodyCount(), 1u) << "only the floor is left in the world";
}
