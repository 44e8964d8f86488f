/*
 * Checks that a collider's bounds, its resting height in the simulation and its scene file fields
 * all agree with the size it was given. The bounds tests read the values straight after a change,
 * while the others let bodies fall onto a floor whose top is at y = 0 and look where they settle.
 * Extents are half sizes throughout. Refused values are checked through the captured log, together
 * with the old value still being in place.
 */
#include <gtest/gtest.h>

#include "PhysicsFixture.h"
#include "platform/BoxCollider2D.h"
#include "support/LogCapture.h"

using ColliderTest = PhysicsTest;

namespace {
// Compares axis by axis, so a failure names the axis as well as the shape.
void ExpectBounds(const Bounds& b, Vector3 center, Vector3 extents, const std::string& what) {
    for (int i = 0; i < 3; ++i) {
        EXPECT_NEAR(b.center[i], center[i], 1e-4f) << what << " centre " << i;
        EXPECT_NEAR(b.extents[i], extents[i], 1e-4f) << what << " extents " << i;
    }
}
}  // namespace

TEST_F(ColliderTest, BoundsFollowCentreScaleAndRotation) {
    GameObject& box = Box("box", {1, 2, 3}, {2, 1, 4});
    box.GetComponent<BoxCollider>()->SetCenter({0, 1, 0});
    box.transform().SetLocalScale({1, 2, 1});
    // The local centre is scaled too: y is 2 + 1 * 2 = 4. The half sizes are 2 / 2 = 1, 1 * 2 / 2
    // = 1 and 4 / 2 = 2.
    ExpectBounds(box.GetComponent<Collider>()->bounds(), {1, 4, 3}, {1, 1, 2}, "scaled box");
    box.transform().SetEulerAngles({0, 90, 0});
    // A quarter turn about y swaps the x and z extents. The centre stays because its offset lies
    // along the turning axis.
    ExpectBounds(box.GetComponent<Collider>()->bounds(), {1, 4, 3}, {2, 1, 1}, "turned box");

    Rigidbody& ball = Ball("ball", {0, 0, 0}, 0.5f);
    ball.transform().SetLocalScale({1, 3, 1});
    // Radius 0.5 times the largest scale, 3, gives 1.5 on every axis, as a sphere cannot be
    // stretched.
    ExpectBounds(ball.gameObject().GetComponent<Collider>()->bounds(), {0, 0, 0}, Vector3(1.5f),
                 "a sphere takes its largest scale");
    GameObject& can = Can("can", {0, 0, 0}, 0.1f, 0.4f);
    ExpectBounds(can.GetComponent<Collider>()->bounds(), {0, 0, 0}, {0.1f, 0.2f, 0.1f}, "can");

    GameObject& panel = World::CreateObject("panel");
    panel.transform().SetPosition({10, 5, 0});
    panel.transform().SetLocalScale({2, 2, 2});
    auto* layout = panel.AddComponent<BoxCollider2D>();
    layout->size = {3, 1};
    layout->offset = {0.5f, 0};
    // The offset is scaled with the object, so x is 10 + 0.5 * 2 = 11. The half width is 3 * 2 / 2
    // = 3, and a flat box has no depth.
    ExpectBounds(layout->bounds(), {11, 5, 0}, {3, 1, 0}, "layout box");
    Steps(5);
    // The three bodies are the box, the ball and the can; colliders without a Rigidbody count as
    // well.
    EXPECT_EQ(physics->bodyCount(), 3u) << "the layout box takes no part in physics";
}

TEST_F(ColliderTest, EveryShapeRestsOnItsOwnSize) {
    Floor();
    struct Case {
        const char* name;
        float restingHeight;
        Vector3 extents;  // of its world bounds
    };
    // Starts each shape with its centre at y = 1. The x positions are 2 apart, so the shapes
    // cannot touch while they fall.
    auto add = [](const char* name, float x) -> GameObject& {
        GameObject& o = World::CreateObject(name);
        o.transform().SetPosition({x, 1, 0});
        return o;
    };
    add("box", 0).AddComponent<BoxCollider>()->SetSize({0.6f, 0.4f, 0.6f});
    add("sphere", 2).AddComponent<SphereCollider>()->SetRadius(0.3f);
    auto* lying = add("capsule", 4).AddComponent<CapsuleCollider>();
    lying->SetDirection(CapsuleCollider::Axis::X);
    lying->SetRadius(0.2f);
    lying->SetHeight(1);
    auto* can = add("cylinder", 6).AddComponent<CylinderCollider>();
    can->SetRadius(0.2f);
    can->SetHeight(0.5f);
    // Each resting height equals the y extent. The capsule's height of 1 includes its round ends,
    // so lying along x it reaches 0.5 sideways but rests on its radius of 0.2.
    const Case cases[] = {{"box", 0.2f, {0.3f, 0.2f, 0.3f}},
                          {"sphere", 0.3f, {0.3f, 0.3f, 0.3f}},
                          {"capsule", 0.2f, {0.5f, 0.2f, 0.2f}},
                          {"cylinder", 0.25f, {0.2f, 0.25f, 0.2f}}};
    // Bodies are added only after the shapes have their sizes; until then the colliders are static
    // and hang in the air.
    for (auto& c : cases) World::Find(c.name)->AddComponent<Rigidbody>();
    Steps(100);
    for (auto& c : cases) {
        GameObject& o = *World::Find(c.name);
        EXPECT_NEAR(o.transform().position().y, c.restingHeight, 0.01f) << c.name;
        Bounds b = o.GetComponent<Collider>()->bounds();
        for (int i = 0; i < 3; ++i) EXPECT_NEAR(b.extents[i], c.extents[i], 0.01f) << c.name;
    }
}

TEST_F(ColliderTest, ResizingAColliderReshapesItsBody) {
    Floor();
    Rigidbody& ball = Ball("ball", {0, 0.1f, 0}, 0.1f);
    Steps(20);
    // The centre rests at 0.1, so the larger sphere suddenly reaches 0.2 into the floor and has to
    // be pushed up to 0.3.
    ball.gameObject().GetComponent<SphereCollider>()->SetRadius(0.3f);
    Steps(40);
    EXPECT_NEAR(ball.transform().position().y, 0.3f, 0.01f);

    LogCapture log;
    // Both setters report the bad value instead of applying it, which is why the radius below is
    // still 0.3.
    ball.gameObject().GetComponent<SphereCollider>()->SetRadius(-1);
    ball.gameObject().GetComponent<Collider>()->SetMaterial({-0.5f, 0});
    EXPECT_TRUE(log.HasError("radius of ball must not be negative"));
    EXPECT_TRUE(log.HasError("Physic material of ball"));
    EXPECT_FLOAT_EQ(ball.gameObject().GetComponent<SphereCollider>()->radius(), 0.3f);
}

TEST_F(ColliderTest, SceneFilesSetBodiesAndColliders) {
    // The floor is 1 thick around y = -0.5, which puts its top at 0. A material lists friction
    // first, then bounciness.
    const char* scene = R"({"objects": [
      {"name": "floor", "position": [0, -0.5, 0], "components": [
        {"type": "BoxCollider", "fields": {"size": [10, 1, 10], "material": [0.5, 1.0]}}]},
      {"name": "ball", "position": [0, 1, 0], "components": [
        {"type": "SphereCollider", "fields": {"radius": 0.1, "material": [0.5, 1.0]}},
        {"type": "Rigidbody", "fields": {"mass": 0.6, "drag": 0, "constraints": 2}}]}
    ]})";
    ASSERT_TRUE(engine->LoadSceneFromJson(scene, "physics"));
    auto* rb = World::Find("ball")->GetComponent<Rigidbody>();
    EXPECT_FLOAT_EQ(rb->mass(), 0.6f);
    EXPECT_EQ(rb->constraints(), kFreezePositionX);
    float highest = 0;
    bool landed = false;
    for (int i = 0; i < 150; ++i) {
        Steps(1);
        float y = rb->transform().position().y;
        // The limit sits a little above the resting height of 0.1 because the lowest point may
        // fall between two steps. Heights count only after landing, or the starting height of 1
        // would pass the check by itself.
        if (y < 0.15f) landed = true;
        if (landed) highest = std::max(highest, y);
    }
    EXPECT_GT(highest, 0.7f) << "fully bouncy surfaces send the ball most of the way back up";

    // A copy carries every field.
    GameObject* copy = World::Instantiate(*World::Find("ball"));
    EXPECT_FLOAT_EQ(copy->GetComponent<Rigidbody>()->mass(), 0.6f);
    EXPECT_FLOAT_EQ(copy->GetComponent<Collider>()->material().bounciness, 1.0f);

    LogCapture log;
    const char* bad = R"({"objects": [{"name": "x", "components": [
        {"type": "BoxCollider", "fields": {"material": [0.5]}}]}]})";
    // A material with one number instead of two fails the whole load, and the message names the
    // expected pair.
    EXPECT_FALSE(engine->LoadSceneFromJson(bad, "bad"));
    EXPECT_TRUE(log.HasError("[friction, bounciness]"));
}
