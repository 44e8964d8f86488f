#include <gtest/gtest.h>

#include <functional>

#include "PhysicsFixture.h"

// Whatever takes away what a sleeping body rests on wakes it, so it falls instead of sleeping on
// in the air: the support destroyed, its collider or its rigid body switched off, or code
// putting it elsewhere.
class SupportTest : public PhysicsTest {
protected:
    // A box resting on a support 1 m up, the whole left to fall asleep.
    void Build(bool supportIsScenery) {
        Physics::SetGravity({0, -9.6f, 0});
        Floor();
        support = &Box("support", {0, 1, 0}, {0.6f, 0.2f, 0.6f});
        if (!supportIsScenery) {
            auto* rb = support->AddComponent<Rigidbody>();
            rb->SetMass(5);
            rb->SetConstraints(kFreezeAll);  // held up in the air by nothing but itself
            rb->SetUseGravity(false);
        }
        GameObject& top = Box("top", {0, 1.2f, 0}, {0.2f, 0.2f, 0.2f});
        body = top.AddComponent<Rigidbody>();
        body->SetMass(0.5f);
        Steps(100);
    }
    GameObject* support = nullptr;
    Rigidbody* body = nullptr;
};

TEST_F(SupportTest, ABodyThatLosesWhatItRestsOnWakesAndFalls) {
    struct Case {
        const char* what;
        bool scenery;
        std::function<void(GameObject&)> takeAway;
    };
    const Case cases[] = {
        {"scenery destroyed", true, [](GameObject& s) { World::Destroy(&s); }},
        {"scenery's collider off", true,
         [](GameObject& s) { s.GetComponent<Collider>()->SetEnabled(false); }},
        {"scenery moved away", true,
         [](GameObject& s) {
             s.transform().SetPosition({3, 1, 0});
         }},
        {"body destroyed", false, [](GameObject& s) { World::Destroy(&s); }},
        {"body's collider off", false,
         [](GameObject& s) { s.GetComponent<Collider>()->SetEnabled(false); }},
        {"body's rigid body off", false,
         [](GameObject& s) {
             s.GetComponent<Rigidbody>()->SetEnabled(false);
             s.GetComponent<Collider>()->SetEnabled(false);
         }},
        {"body moved away", false,
         [](GameObject& s) {
             s.transform().SetPosition({3, 1, 0});
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Restart();
        Build(c.scenery);
        ASSERT_TRUE(body->IsSleeping()) << "the pair comes to rest first";
        float y = body->transform().position().y;
        c.takeAway(*support);
        Steps(60);
        EXPECT_LT(body->transform().position().y, y - 0.8f) << "it fell to the floor";
    }
}

TEST_F(SupportTest, ANeighbourThatGoesLeavesWhatStillRestsAsleep) {
    // Waking is for what the gone body held up; a body on its own support beside it sleeps on
    // once the check finds it still held.
    Build(true);
    GameObject& other = Box("beside", {1.5f, 0.1f, 0}, {0.2f, 0.2f, 0.2f});
    auto* rb = other.AddComponent<Rigidbody>();
    rb->SetMass(0.5f);
    Steps(100);
    ASSERT_TRUE(body->IsSleeping());
    Vector3 p = body->transform().position();
    World::Destroy(&other);
    Steps(30);
    EXPECT_TRUE(body->IsSleeping());
    EXPECT_LT(glm::distance(body->transform().position(), p), 1e-4f);
}
