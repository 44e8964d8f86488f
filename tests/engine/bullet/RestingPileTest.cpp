#include <gtest/gtest.h>

#include "PhysicsFixture.h"

namespace {
std::vector<Rigidbody*>& Pile() {
    static std::vector<Rigidbody*> pile;
    return pile;
}

// As the game's cans do: any contact wakes every can, so a contact between resting neighbours
// at every step would keep the whole pile awake.
class WakesAllOnContact : public Component {
public:
    void OnContact(const Contact&) override {
        ++contacts;
        for (auto* rb : Pile()) rb->WakeUp();
    }
    static inline int contacts = 0;
};
}  // namespace

// Cans packed side by side, touching, in stacks three high: a resting pile, woken twice a second
// as the game's periodic check does, falls asleep again after a step each time, and its
// neighbours lying together tell no contacts.
TEST_F(PhysicsTest, ARestingPileSleepsBetweenWakeChecks) {
    if (!TypeRegistry::Of<WakesAllOnContact>())
        TypeRegistry::Register<WakesAllOnContact, Component>("WakesAllOnContact");
    Pile().clear();
    Physics::SetGravity({0, -9.6f, 0});
    Floor();
    constexpr float kRadius = 0.18f, kHeight = 0.5f;
    for (int x = 0; x < 8; ++x)
        for (int z = 0; z < 6; ++z)
            for (int y = 0; y < 3; ++y) {
                Vector3 p{x * (2 * kRadius + 0.002f), kHeight * 0.5f + y * (kHeight + 0.001f),
                          z * (2 * kRadius + 0.002f)};
                GameObject& can = Can("can", p, kRadius, kHeight);
                can.AddComponent<WakesAllOnContact>();
                auto* rb = can.AddComponent<Rigidbody>();
                rb->SetMass(0.8f);
                Pile().push_back(rb);
            }
    auto allAsleep = [] {
        for (auto* rb : Pile())
            if (!rb->IsSleeping()) return false;
        return true;
    };
    Steps(400);
    ASSERT_TRUE(allAsleep()) << "the pile came to rest";
    WakesAllOnContact::contacts = 0;
    int awakeSteps = 0;
    for (int check = 0; check < 20; ++check) {
        for (auto* rb : Pile()) rb->WakeUp();
        for (int i = 0; i < 25; ++i) {
            Steps(1);
            if (!allAsleep()) ++awakeSteps;
        }
    }
    EXPECT_EQ(WakesAllOnContact::contacts, 0);
    EXPECT_LE(awakeSteps, 20 * 2) << "a step or two awake after each check";
    Pile().clear();
}
