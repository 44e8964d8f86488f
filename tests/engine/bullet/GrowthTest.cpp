#include <gtest/gtest.h>

#include "PhysicsFixture.h"

// A shape that grows while nothing moves it pushes what it reaches away as a growing solid
// would, at the speed its surface moves there, instead of only nudging it out of the overlap.
class GrowthTest : public PhysicsTest {
protected:
    enum class Grower { kinematic, scenery, frozen };

    // A ball of radius 0.2 with a box 5 cm to its right on the floor; the ball grows to
    // `to` times its size over `steps` steps, or shrinks when `to` is below 1.
    void Grow(Grower kind, float to, int steps) {
        Physics::SetGravity({0, -9.6f, 0});
        Floor();
        GameObject& g = World::CreateObject("grower");
        g.transform().SetPosition({0, 0.15f, 0});
        g.AddComponent<SphereCollider>()->SetRadius(0.2f);
        if (kind != Grower::scenery) {
            auto* rb = g.AddComponent<Rigidbody>();
            rb->SetUseGravity(false);
            if (kind == Grower::kinematic)
                rb->SetKinematic(true);
            else
                rb->SetConstraints(kFreezePosition);
        }
        GameObject& b = Box("box", {0.4f, 0.15f, 0}, {0.3f, 0.3f, 0.3f});
        box = b.AddComponent<Rigidbody>();
        box->SetMass(0.5f);
        Steps(30);
        start = box->transform().position();
        for (int i = 1; i <= steps; ++i) {
            float s = 1 + (to - 1) * static_cast<float>(i) / static_cast<float>(steps);
            g.transform().SetLocalScale(Vector3(s));
            Steps(1);
            fastest = std::max(fastest, box->velocity().x);
        }
    }
    Rigidbody* box = nullptr;
    Vector3 start{0};
    float fastest = 0;
};

TEST_F(GrowthTest, AGrowingBodyThrowsWhatItReaches) {
    // From 0.2 to 0.8 in radius over 10 steps: the surface moves at 3 m/s.
    for (Grower kind : {Grower::kinematic, Grower::scenery, Grower::frozen}) {
        SCOPED_TRACE(static_cast<int>(kind));
        Restart();
        fastest = 0;
        Grow(kind, 4, 10);
        EXPECT_GT(fastest, 2.5f) << "thrown at about the surface's speed";
        Steps(30);
        EXPECT_GT(box->transform().position().x - start.x, 1.0f) << "and it flew";
    }
}

TEST_F(GrowthTest, AShrinkingBodyOrOneThatGrowsSlowlyPushesNoHarderThanItMoves) {
    Grow(Grower::kinematic, 0.5f, 10);
    EXPECT_LT(fastest, 0.05f) << "shrinking pushes nothing";
    Restart();
    fastest = 0;
    Grow(Grower::kinematic, 1.5f, 50);  // at 0.1 m/s once it reaches the box
    EXPECT_LT(fastest, 0.3f) << "a slow growth moves the box slowly";
}
