/*
 * Builds the same scene through the game's own objects and components, and steps the physics
 * backend directly rather than running engine frames. The backend is attached to the engine before
 * any object is created; the floor, cans and balls follow, and Flush closes the set-up. The raw
 * body pointers gathered on the way serve Throw, Awake and Checksum.
 */
#include "OurCanWorld.h"

#include "engine/bullet/BulletPhysics.h"
#include "engine/bullet/PhysicsTypes.h"
#include "engine/core/Engine.h"
#include "platform/Time.h"
#include "platform/World.h"

OurCanWorld::OurCanWorld(const CanScene& scene) {
    RegisterPhysicsTypes();
    EngineConfig cfg;
    cfg.headless = true;
    cfg.inMemoryStore = true;
    engine_ = std::make_unique<Engine>(cfg);
    physics_ = std::make_unique<BulletPhysics>();
    engine_->AddSubsystem(physics_.get());
    GameObject& floor = World::CreateObject("floor");
    floor.transform().SetPosition({0, -0.5f, 0});
    // SetSize takes full lengths, so the half width is doubled; a height of 1 centred at -0.5 puts
    // the top at y = 0, where the cans stand.
    float w = 2 * scene.floorHalfWidth;
    floor.AddComponent<BoxCollider>()->SetSize({w, 1, w});
    for (const Vector3& p : scene.cans) {
        GameObject& can = World::CreateObject("can");
        can.transform().SetPosition(p);
        auto* shape = can.AddComponent<CylinderCollider>();
        shape->SetRadius(CanScene::kCanRadius);
        shape->SetHeight(CanScene::kCanHeight);
        auto* body = can.AddComponent<Rigidbody>();
        body->SetMass(CanScene::kCanMass);
        cans_.push_back(body);
    }
    for (const Vector3& p : scene.balls) {
        GameObject& ball = World::CreateObject("Ball");
        ball.transform().SetPosition(p);
        ball.AddComponent<SphereCollider>()->SetRadius(CanScene::kBallRadius);
        auto* body = ball.AddComponent<Rigidbody>();
        body->SetMass(CanScene::kBallMass);
        body->SetKinematic(true);
        body->SetCollisionDetection(CollisionDetection::Continuous);  // as the game's ball
        balls_.push_back(body);
    }
    physics_->Flush();
}

OurCanWorld::~OurCanWorld() {
    // The engine was given a plain pointer to the backend, so it goes first.
    engine_.reset();
    physics_.reset();
}

void OurCanWorld::Step() {
    physics_->StepPhysics(Time::fixedDeltaTime);
}

void OurCanWorld::Throw() {
    for (auto* ball : balls_) {
        // Dynamic first, then the push: 4.5 on a 0.3 kg ball gives 15 m/s forward.
        ball->SetKinematic(false);
        ball->AddForce(CanScene::Impulse(), ForceMode::Impulse);
    }
}

int OurCanWorld::Awake() const {
    int n = 0;
    for (auto* c : cans_) n += c->IsSleeping() ? 0 : 1;
    return n;
}

double OurCanWorld::Checksum() const {
    double sum = 0;
    for (auto* c : cans_) {
        Vector3 p = c->transform().position();
        sum += p.x * 1.7 + p.y * 3.1 + p.z * 0.3;
    }
    return sum;
}
