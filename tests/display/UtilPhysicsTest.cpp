/*
 * Checks the two helpers in Util that work on physics components: scaling an object into a box
 * collider and stopping a body. The fixture makes a 4 x 4 x 1 box for the fitting tests, which
 * read the resulting scale from the object's transform.
 */
#include <cmath>

#include "display/DisplayTypes.h"
#include "display/Util.h"
#include "engine/bullet/PhysicsTypes.h"
#include "platform/BoxCollider.h"
#include "platform/BoxCollider2D.h"
#include "platform/Rigidbody.h"
#include "support/EngineTest.h"
#include "support/LogCapture.h"

class UtilPhysicsTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        RegisterPhysicsTypes();
        RegisterDisplayTypes();
        box = World::CreateObject("box").AddComponent<BoxCollider>();
        box->SetSize(Vector3(4, 4, 1));
    }
    BoxCollider* box = nullptr;
};

TEST_F(UtilPhysicsTest, FitIntoBoxColliderScalesJustInsideTheBox) {
    struct Case {
        Vector2 size;
        float fraction;
        float fit;  // the factor at which the tighter side just touches
    };
    // The fraction shrinks the 4 x 4 box first. For 2 x 1 at 0.5 the width decides, 4 * 0.5 / 2 =
    // 1. For 1 x 4 the height does, 4 / 4 = 1, and for 8 x 2 the width again, 4 / 8 = 0.5.
    const Case cases[] = {{{2, 1}, 0.5f, 1.0f}, {{1, 4}, 1.0f, 1.0f}, {{8, 2}, 1.0f, 0.5f}};
    for (const auto& c : cases) {
        GameObject& o = World::CreateObject("picture");
        o.transform().SetLocalScale(Vector3(7));
        auto* flat = o.AddComponent<BoxCollider2D>();
        flat->size = c.size;
        // A disabled collider has to be measured all the same and must still be disabled
        // afterwards.
        flat->SetEnabled(false);
        Util::FitIntoBoxCollider(o, *box, c.fraction);
        Vector3 s = o.transform().localScale();
        // stepped down by 0.001 until strictly inside
        EXPECT_LT(s.x, c.fit) << c.size.x << "x" << c.size.y;
        // One step of 0.001 below the touching factor, plus a little for float error.
        EXPECT_GT(s.x, c.fit - 0.0011f) << c.size.x << "x" << c.size.y;
        EXPECT_EQ(s.x, s.y);
        EXPECT_EQ(s.x, s.z);
        EXPECT_FALSE(flat->enabled());
    }
}

TEST_F(UtilPhysicsTest, FitIntoBoxColliderMeasuresA3DColliderToo) {
    GameObject& o = World::CreateObject("can");
    o.AddComponent<BoxCollider>()->SetSize(Vector3(2, 1, 1));
    Util::FitIntoBoxCollider(o, *box, 0.5f);
    EXPECT_LT(o.transform().localScale().x, 1.0f);
    EXPECT_GT(o.transform().localScale().x, 0.9989f);
}

TEST_F(UtilPhysicsTest, FitIntoBoxColliderWithNothingToMeasureIsAnError) {
    LogCapture log;
    GameObject& o = World::CreateObject("bare");
    Util::FitIntoBoxCollider(o, *box, 0.5f);
    EXPECT_TRUE(log.HasError("FitIntoBoxCollider"));
    // With no collider to measure, the scale stays as it was.
    EXPECT_EQ(o.transform().localScale(), Vector3(1));
}

TEST_F(UtilPhysicsTest, ResetPhysicStopsOnlyDynamicBodies) {
    auto* ball = World::CreateObject("ball").AddComponent<Rigidbody>();
    ball->SetVelocity(Vector3(1, 2, 3));
    ball->SetAngularVelocity(Vector3(0, 4, 0));
    Util::ResetPhysic(ball->gameObject());
    EXPECT_EQ(ball->velocity(), Vector3(0));
    EXPECT_EQ(ball->angularVelocity(), Vector3(0));

    auto* mover = World::CreateObject("mover").AddComponent<Rigidbody>();
    // A kinematic body is moved by its owner, so the reset has to leave its velocity alone.
    mover->SetKinematic(true);
    mover->SetVelocity(Vector3(1, 0, 0));
    Util::ResetPhysic(mover->gameObject());
    EXPECT_EQ(mover->velocity(), Vector3(1, 0, 0));
}
