// The explosion as a player sees it: the growing blast throws the cans it scores, each scored can
// shows a small "+1", the throw's third can a bigger pop-up, and nothing is left resting in the
// air when the blast has gone.
#include <map>
#include <set>
#include <string>

#include "gameplay/HitPopup.h"
#include "gameplay/PopUpPlacement.h"
#include "gameplay/RoundFixture.h"
#include "gameplay/TargetControl.h"
#include "gameplay/xtraPopUp.h"
#include "platform/Collider.h"
#include "platform/Renderer.h"

namespace {
// Level 4's row on a shelf: five cans with the explosive one in the middle, two on top.
const char* kRow = R"(
  {"name": "Shelf", "position": [0, 0.95, 5], "scale": [3, 0.1, 0.6],
   "components": [{"type": "BoxCollider", "fields": {"material": [0.6, 0.0]}}]},
  {"name": "Targets", "children": [
    {"prefab": "Can", "name": "Can L", "position": [-0.9, 1.255, 5]},
    {"prefab": "Can", "name": "Can NL", "position": [-0.45, 1.255, 5]},
    {"prefab": "ExplosiveCan", "name": "ExplosiveCan", "position": [0, 1.255, 5],
     "components": [{"type": "TargetControl", "fields": {"explosiveForceMultiplier": 0.3}}]},
    {"prefab": "Can", "name": "Can NR", "position": [0.45, 1.255, 5]},
    {"prefab": "Can", "name": "Can R", "position": [0.9, 1.255, 5]},
    {"prefab": "Can", "name": "Can TL", "position": [-0.675, 1.756, 5]},
    {"prefab": "Can", "name": "Can TR", "position": [0.675, 1.756, 5]}]})";

// Whether the box of a renderer is on the screen and under the score card (or not seen yet).
bool InViewUnderCard(const Renderer& r) {
    Camera* cam = Camera::main();
    Bounds b = r.bounds();
    if (r.transform().localScale().x == 0) return true;
    float card = PopUpPlacement::CardBottomOnScreen() + 1;
    for (float sx : {-1.0f, 1.0f})
        for (float sy : {-1.0f, 1.0f}) {
            Vector3 p = cam->WorldToScreenPoint(b.center + b.extents * Vector3(sx, sy, 0));
            if (p.x < -1 || p.x > static_cast<float>(Screen::width()) + 1 || p.y < -1 || p.y > card)
                return false;
        }
    return true;
}
}  // namespace

TEST_F(RoundTest, ABlastThrowsTheCansItScoresAndLeavesNothingInTheAir) {
    Start();
    ASSERT_TRUE(LoadInline(kRow));
    ASSERT_NE(WaitForBall(), nullptr);
    GameSeconds(2.5 - Time::timeSinceLevelLoad());  // past the shake's guard after the start
    GameObject* blast = World::Find("Targets/ExplosiveCan");
    ASSERT_NE(blast, nullptr);
    ObjectRef blastRef = blast->ref();
    ThrowAt(blast->transform().position());

    std::map<std::string, float> fastest;
    std::set<std::uint32_t> plusOnes;
    std::set<std::uint32_t> bigOnes;
    bool collidingAfterGrowth = false;
    double explodedAt = -1;
    while (Time::time() < 8) {
        Frames(1);
        if (GameObject* b = blastRef.Get(); b && b->name() == "canExploded" && explodedAt < 0)
            explodedAt = Time::time();
        for (auto* t : World::FindObjectsOfType<TargetControl>())
            if (auto* rb = t->GetComponent<Rigidbody>(); rb && !rb->isKinematic())
                fastest[t->gameObject().name()] =
                    std::max(fastest[t->gameObject().name()], glm::length(rb->velocity()));
        for (auto* p : World::FindObjectsOfType<HitPopup>()) {
            plusOnes.insert(p->serial());
            EXPECT_TRUE(InViewUnderCard(*p->GetComponent<Renderer>()))
                << "a +1 at frame " << Time::frameCount();
        }
        for (auto* p : World::FindObjectsOfType<xtraPopUp>()) {
            if (p->gameObject().name() != "ThreeInAThrowPopUp") continue;
            bigOnes.insert(p->serial());
            EXPECT_TRUE(InViewUnderCard(*p->GetComponent<Renderer>()));
        }
        // grown full, the blast touches nothing any more
        if (GameObject* b = blastRef.Get(); b && explodedAt >= 0 && Time::time() > explodedAt + 1.1)
            for (auto* c : b->GetComponents<Collider>()) collidingAfterGrowth |= c->enabled();
    }
    ASSERT_GE(explodedAt, 0) << "the ball reached the explosive can";
    EXPECT_FALSE(collidingAfterGrowth);

    // the two beside it and the two on top score and are thrown, not nudged
    std::set<std::string> scored;
    for (const TraceEvent& e : trace.OfType("target scored"))
        if (e.Get("reason") == "explosion") scored.insert(e.Get("object"));
    EXPECT_EQ(scored, (std::set<std::string>{"Can NL", "Can NR", "Can TL", "Can TR"}));
    for (const std::string& name : scored) EXPECT_GT(fastest[name], 1.5f) << name;

    // a "+1" for every can that scored, and one bigger pop-up for the throw's third
    EXPECT_EQ(plusOnes.size(), trace.OfType("target scored").size());
    EXPECT_EQ(bigOnes.size(), 1u);

    // whatever is left stands on something: nothing sleeps where the blast held it up
    for (auto* t : World::FindObjectsOfType<TargetControl>()) {
        auto* rb = t->GetComponent<Rigidbody>();
        if (!rb || !rb->IsSleeping()) continue;
        Vector3 at = t->transform().position();
        bool held = false;
        for (const RaycastHit& hit : Physics::RaycastAll(Ray{at, {0, -1, 0}}, 0.4f, -1, false))
            held |= hit.object.Get() != &t->gameObject();
        EXPECT_TRUE(held) << t->gameObject().name() << " rests in the air at y " << at.y;
    }
}

TEST_F(RoundTest, ABlastReachesTheCansHeldOnAPlatformBesideIt) {
    // Cans on a board are kinematic until struck, and so would a blast be: two kinematic bodies
    // never touch, and the blast passed through its neighbours on a turning table.
    Start();
    ASSERT_TRUE(LoadInline(R"(
      {"name": "Targets"},
      {"name": "platfromTable", "position": [0, 1.0, 4.5], "children": [
        {"name": "Board", "position": [0, -0.05, 0], "scale": [1.6, 0.1, 0.5],
         "components": [{"type": "BoxCollider"}, {"type": "Rigidbody", "fields": {"isKinematic": true}}]},
        {"prefab": "Can", "name": "Can L", "position": [-0.45, 0.255, 0]},
        {"prefab": "ExplosiveCan", "name": "ExplosiveCan", "position": [0, 0.255, 0],
         "components": [{"type": "TargetControl", "fields": {"explosiveForceMultiplier": 0.3}}]},
        {"prefab": "Can", "name": "Can R", "position": [0.45, 0.255, 0]}]})"));
    ASSERT_NE(WaitForBall(), nullptr);
    GameSeconds(2.5 - Time::timeSinceLevelLoad());
    ThrowAt(World::Find("platfromTable/ExplosiveCan")->transform().position());
    GameSeconds(2.0);
    std::set<std::string> scored;
    for (const TraceEvent& e : trace.OfType("target scored"))
        if (e.Get("reason") == "explosion") scored.insert(e.Get("object"));
    EXPECT_EQ(scored, (std::set<std::string>{"Can L", "Can R"}));
}
