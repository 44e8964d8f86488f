#include <gtest/gtest.h>

#include <cstring>

#include "PhysicsFixture.h"

// A pyramid of cans on a walled floor, struck by a thrown ball.
class StackTest : public PhysicsTest {
protected:
    static constexpr float kRadius = 0.05f;
    static constexpr float kHeight = 0.12f;

    void BuildStack(int rows) {
        Physics::SetGravity({0, -9.6f, 0});
        Floor(3);
        // Walls high enough that no can knocked hard flies out over them and falls for ever.
        Box("wall", {0, 1.5f, 3}, {6, 3, 0.2f});
        Box("wall", {0, 1.5f, -3}, {6, 3, 0.2f});
        Box("wall", {3, 1.5f, 0}, {0.2f, 3, 6});
        Box("wall", {-3, 1.5f, 0}, {0.2f, 3, 6});
        int n = 0;
        for (int row = 0; row < rows; ++row)
            for (int i = 0; i < rows - row; ++i) {
                float x = (i - (rows - row - 1) * 0.5f) * (2 * kRadius + 0.002f);
                float y = kHeight * 0.5f + row * (kHeight + 0.001f);
                GameObject& can = Can("can" + std::to_string(n++), {x, y, 0}, kRadius, kHeight);
                can.AddComponent<ContactRecorder>();
                auto* rb = can.AddComponent<Rigidbody>();
                rb->SetMass(0.1f);
                rb->SetAngularDrag(0.5f);
                cans.push_back(rb);
            }
    }
    void Throw(Vector3 impulse) {
        Rigidbody& ball = Ball("Ball", {0, 0.15f, -1.5f}, 0.06f, 0.3f);
        ball.AddForce(impulse, ForceMode::Impulse);
    }
    /// Hash of every can's position and rotation, bit for bit.
    std::uint64_t Hash() const {
        std::uint64_t h = 1469598103934665603ull;
        auto mix = [&](float f) {
            std::uint32_t bits;
            std::memcpy(&bits, &f, sizeof bits);
            h = (h ^ bits) * 1099511628211ull;
        };
        for (auto* rb : cans) {
            Vector3 p = rb->transform().position();
            Quaternion q = rb->transform().rotation();
            for (float f : {p.x, p.y, p.z, q.w, q.x, q.y, q.z}) mix(f);
        }
        return h;
    }
    std::vector<Rigidbody*> cans;
};

TEST_F(StackTest, AStruckStackFallsComesToRestAndSleeps) {
    struct Case {
        const char* what;
        int rows;
        Vector3 impulse;
    };
    const Case cases[] = {{"straight", 4, {0, 0.3f, 4.5f}},
                          {"from the left", 4, {0.6f, 0.3f, 4.5f}},
                          {"hard from the right", 5, {-0.6f, 0.5f, 9}},
                          {"soft and high", 5, {0, 0.6f, 3}}};
    const int window = static_cast<int>(2.0f / Time::fixedDeltaTime);
    const int total = 600;
    for (auto& c : cases) {
        Restart();
        cans.clear();
        BuildStack(c.rows);
        Steps(10);
        std::vector<float> heights;
        for (auto* rb : cans) heights.push_back(rb->transform().position().y);
        Throw(c.impulse);

        // Each step: how many cans sleep, and the last step a can began a new contact.
        std::vector<int> asleep(total + 1, 0);
        int lastImpact = 0;
        for (int s = 1; s <= total; ++s) {
            std::size_t before = ContactLog().size();
            Steps(1);
            for (std::size_t i = before; i < ContactLog().size(); ++i)
                if (ContactLog()[i].receiver.rfind("can", 0) == 0) lastImpact = s;
            for (auto* rb : cans) asleep[s] += rb->IsSleeping() ? 1 : 0;
        }
        // A fallen can's centre has dropped more than 5 cm, under half the 0.121 m between rows. A
        // bottom can tipped on its side sinks only from 0.06 to 0.05 and is not counted.
        int fallen = 0;
        for (std::size_t i = 0; i < cans.size(); ++i)
            if (cans[i]->transform().position().y < heights[i] - 0.05f) ++fallen;
        EXPECT_GE(fallen, 3) << c.what << ": the stack came down";
        ASSERT_GT(lastImpact, 0) << c.what;
        // Keeps the index below inside `asleep`: with a 0.02 s step the window is 100 steps, so
        // the last impact may come no later than step 500.
        ASSERT_LE(lastImpact + window, total) << c.what << ": impacts until step " << lastImpact;
        // With 10 or 15 cans, a single one awake gives 0.9 or 0.933, below the 0.95 limit, so in
        // these cases all of them must sleep.
        float share = static_cast<float>(asleep[lastImpact + window]) / cans.size();
        RecordProperty(std::string(c.what) + ": last impact step", lastImpact);
        RecordProperty(std::string(c.what) + ": asleep 2 s later", asleep[lastImpact + window]);
        EXPECT_GE(share, 0.95f) << c.what << ": asleep 2 s after the last impact at step "
                                << lastImpact;
    }
}

TEST_F(StackTest, SameSceneAndThrowGiveTheSamePositions) {
    auto run = [&](Vector3 impulse) {
        Restart();
        cans.clear();
        BuildStack(4);
        Steps(5);
        Throw(impulse);
        Steps(150);
        return Hash();
    };
    std::uint64_t first = run({0.2f, 0.3f, 4.5f});
    std::uint64_t again = run({0.2f, 0.3f, 4.5f});
    std::uint64_t other = run({-0.2f, 0.3f, 4.5f});
    EXPECT_EQ(first, again);
    EXPECT_NE(first, other) << "the hash sees where the cans went";
}

// What a world did before must not shape what it does next: a scene of many bodies, knocked
// about and then unloaded, leaves the next scene's stack to fall exactly as in a new world.
TEST_F(StackTest, AStackFallsTheSameAfterAnotherScene) {
    auto play = [&] {
        cans.clear();
        BuildStack(4);
        Steps(5);
        Throw({0.2f, 0.3f, 4.5f});
        Steps(150);
        return Hash();
    };
    std::uint64_t fresh = play();

    Restart();
    cans.clear();
    BuildStack(6);
    Steps(5);
    Throw({-0.3f, 0.4f, 6});
    Throw({0.3f, 0.2f, 5});
    Steps(120);
    for (GameObject* o : World::AllObjects()) World::DestroyImmediate(o);
    physics->SceneUnloaded();
    EXPECT_EQ(play(), fresh);
}

// Buttons of the interface are triggers far from the play field, and where they slide depends
// on the screen's shape: what they do must not reach the cans. A stack struck alike falls
// alike whether such a trigger stands still or slides along one path or another.
TEST_F(StackTest, ATriggerMovedFarAwayLeavesTheStacksFallAlone) {
    auto play = [&](float from, float by) {
        Restart();
        cans.clear();
        BuildStack(4);
        GameObject& button = Box("button", {100, from, 0}, {0.7f, 0.6f, 0.1f});
        button.GetComponent<BoxCollider>()->SetTrigger(true);
        Steps(5);
        Throw({0.2f, 0.3f, 4.5f});
        for (int i = 0; i < 150; ++i) {
            button.transform().SetPosition({100, from + by * static_cast<float>(i), 0});
            Steps(1);
        }
        return Hash();
    };
    const std::uint64_t still = play(5, 0);
    EXPECT_EQ(play(5, -0.01f), still);
    EXPECT_EQ(play(6.3f, -0.013f), still);
}
