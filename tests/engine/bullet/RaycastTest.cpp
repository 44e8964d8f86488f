#include <gtest/gtest.h>

#include <btBulletDynamicsCommon.h>

#include "PhysicsFixture.h"
#include "support/LogCapture.h"

class RaycastTest : public PhysicsTest {
protected:
    void SetUp() override {
        PhysicsTest::SetUp();
        // Along +z from the origin: a trigger at 2, a box on layer 3 at 4, a can at 6, a
        // sphere body at 8.
        Box("zone", {0, 0, 2}, {1, 1, 0.2f}).GetComponent<Collider>()->SetTrigger(true);
        Box("layered", {0, 0, 4}, {1, 1, 0.2f}).SetLayer(3);
        Can("can", {0, 0, 6}, 0.25f, 1);
        // Without gravity the ball would keep its place on the ray's line even if steps were run.
        Ball("ball", {0, 0, 8}, 0.5f).SetUseGravity(false);
    }
};

TEST_F(RaycastTest, HitsTheNearestColliderThatPassesTheFilters) {
    struct Case {
        const char* what;
        float maxDistance;
        int mask;
        bool triggers;
        const char* expected;  // nullptr: no hit
        float distance;
    };
    // Clears bit 3 and keeps the other layers; a mask of -1 lets every layer through.
    const int allButLayer3 = ~(1 << 3);
    // The distances are centre minus half depth: 2 - 0.1 = 1.9, 4 - 0.1 = 3.9, and 6 - 0.25 = 5.75
    // for the can's radius. The case that also removes bit 0 hits nothing, because the can and the
    // ball are on layer 0.
    const Case cases[] = {
        {"nearest, triggers included", 100, -1, true, "zone", 1.9f},
        {"triggers skipped", 100, -1, false, "layered", 3.9f},
        {"layer masked out", 100, allButLayer3, false, "can", 5.75f},
        {"a rigid body's collider", 100, allButLayer3 & ~1, false, nullptr, 0},
        {"too short", 1.5f, -1, true, nullptr, 0},
        {"just long enough", 5.8f, allButLayer3, false, "can", 5.75f},
    };
    for (auto& c : cases) {
        RaycastHit hit;
        bool got = Physics::Raycast({{0, 0, 0}, {0, 0, 1}}, hit, c.maxDistance, c.mask, c.triggers);
        if (!c.expected) {
            EXPECT_FALSE(got) << c.what;
            continue;
        }
        // Stops the test here on a miss, since the lines below follow the pointers inside hit.
        ASSERT_TRUE(got) << c.what;
        EXPECT_EQ(hit.object.Get()->name(), c.expected) << c.what;
        EXPECT_EQ(&hit.collider->gameObject(), hit.object.Get()) << c.what;
        EXPECT_NEAR(hit.distance, c.distance, 1e-3f) << c.what;
        EXPECT_NEAR(hit.point.z, c.distance, 1e-3f) << c.what;
        EXPECT_NEAR(hit.normal.z, -1, 1e-3f) << c.what;
    }
}

TEST_F(RaycastTest, AllHitsComeNearestFirstAndMovedObjectsAreFound) {
    // The direction has length 2 on purpose. The last distance is still 8 - 0.5 = 7.5, so it is in
    // world units and not in multiples of the direction. The trigger is included by default.
    auto hits = Physics::RaycastAll({{0, 0, 0}, {0, 0, 2}});
    ASSERT_EQ(hits.size(), 4u);
    const char* order[] = {"zone", "layered", "can", "ball"};
    for (std::size_t i = 0; i < hits.size(); ++i) EXPECT_EQ(hits[i].object.Get()->name(), order[i]);
    EXPECT_NEAR(hits[3].distance, 7.5f, 1e-3f);

    // Moved by code, with no physics step in between.
    World::Find("can")->transform().SetPosition({5, 0, 0});
    RaycastHit hit;
    // The can now stands at x = 5, and its radius of 0.25 leaves 4.75 to the surface.
    ASSERT_TRUE(Physics::Raycast({{0, 0, 0}, {1, 0, 0}}, hit));
    EXPECT_EQ(hit.object.Get()->name(), "can");
    EXPECT_NEAR(hit.distance, 4.75f, 1e-3f);
}

// Asking finds the scene as it is now but leaves the world that steps as the last step left it:
// placing bodies for a ray would change the boxes and pairs Bullet keeps, and with them the
// next step, so when the pointer or a bot asks would change how a round plays.
TEST_F(RaycastTest, AskingLeavesTheSteppingWorldAlone) {
    Steps(1);
    auto& objects = physics->world().getCollisionObjectArray();
    const int before = objects.size();
    const btCollisionObject* can = nullptr;
    for (int i = 0; i < objects.size(); ++i)
        if (objects[i]->getWorldTransform().getOrigin().distance(btVector3(0, 0, 6)) < 1e-4f)
            can = objects[i];
    ASSERT_NE(can, nullptr);

    World::Find("can")->transform().SetPosition({5, 0, 0});
    Box("new", {0, 0, 1}, {1, 1, 0.2f});
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({{0, 0, 0}, {1, 0, 0}}, hit));
    EXPECT_EQ(hit.object.Get()->name(), "can");
    ASSERT_TRUE(Physics::Raycast({{0, 0, 0}, {0, 0, 1}}, hit));
    EXPECT_EQ(hit.object.Get()->name(), "new");
    EXPECT_EQ(objects.size(), before);
    EXPECT_NEAR(can->getWorldTransform().getOrigin().z(), 6, 1e-4f);
    EXPECT_GT(can->getBroadphaseHandle()->m_aabbMin.z(), 5);

    Steps(1);
    EXPECT_EQ(objects.size(), before + 1);
    EXPECT_NEAR(can->getWorldTransform().getOrigin().x(), 5, 1e-4f);
}

// Of two colliders a ray meets at the same distance, the one made first is the nearest, however
// the broadphase happens to hold them.
TEST_F(RaycastTest, OfEquallyNearHitsTheOneMadeFirstComesFirst) {
    Box("twin a", {3, 0, 0}, {1, 1, 1});
    Box("twin b", {3, 0, 0}, {1, 1, 1});
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({{0, 0, 0}, {1, 0, 0}}, hit));
    EXPECT_EQ(hit.object.Get()->name(), "twin a");
    auto hits = Physics::RaycastAll({{0, 0, 0}, {1, 0, 0}});
    ASSERT_EQ(hits.size(), 2u);
    EXPECT_EQ(hits[0].object.Get()->name(), "twin a");
    EXPECT_EQ(hits[1].object.Get()->name(), "twin b");
}

TEST_F(RaycastTest, AZeroDirectionIsAnError) {
    LogCapture log;
    RaycastHit hit;
    EXPECT_FALSE(Physics::Raycast({{0, 0, 0}, {0, 0, 0}}, hit));
    EXPECT_TRUE(log.HasError("has no direction"));
}

// A button lies a little in front of a swipe plane far wider than itself (the level grid's cells
// on their paging plane): every ray through the button finds it first, and the plane at its true
// distance. Bullet's default ray test for boxes misjudged such a plane's distance by up to a
// quarter of a unit, so one spot in the middle of a cell went to the plane and the tap was lost.
TEST_F(RaycastTest, AButtonBeforeAWideThinPlaneIsHitEverywhereOnIt) {
    Restart();
    Box("plane", {0, -0.1f, 0}, {400, 7.2f, 0.05f});
    Box("cell", {1.1f, -1.6f, -0.1f}, {2.05f, 1.42f, 0.2f});
    int checked = 0;
    for (float x = 0.2f; x <= 2.0f; x += 0.05f) {
        for (float y = -2.2f; y <= -1.0f; y += 0.05f) {
            auto hits = Physics::RaycastAll({{x, y, -10}, {0, 0, 1}});
            ASSERT_EQ(hits.size(), 2u) << x << ", " << y;
            EXPECT_EQ(hits[0].object.Get()->name(), "cell") << x << ", " << y;
            EXPECT_NEAR(hits[0].distance, 9.8f, 1e-3f) << x << ", " << y;
            EXPECT_NEAR(hits[1].distance, 9.975f, 1e-3f) << x << ", " << y;
            ++checked;
        }
    }
    EXPECT_GT(checked, 500);
}
