#pragma once
// The benchmark scene as the game builds it: scene objects with our components, stepped by
// the physics backend.
#include <memory>
#include <vector>

#include "CanScene.h"

class Engine;
class BulletPhysics;
class Rigidbody;

class OurCanWorld : public CanWorld {
public:
    explicit OurCanWorld(const CanScene& scene);
    ~OurCanWorld() override;
    void Step() override;
    void Throw() override;
    int Awake() const override;
    double Checksum() const override;

private:
    std::unique_ptr<Engine> engine_;
    std::unique_ptr<BulletPhysics> physics_;
    std::vector<Rigidbody*> cans_, balls_;
};
