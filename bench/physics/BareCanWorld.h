#pragma once
// The benchmark scene built and stepped with bare Bullet calls and the same settings the
// physics backend uses: the yardstick for the backend's own cost.
#include <memory>
#include <vector>

#include "CanScene.h"

class btCollisionShape;
class btCollisionObject;
class btRigidBody;
class btDiscreteDynamicsWorld;
struct BareParts;

class BareCanWorld : public CanWorld {
public:
    explicit BareCanWorld(const CanScene& scene);
    ~BareCanWorld() override;
    void Step() override;
    void Throw() override;
    int Awake() const override;
    double Checksum() const override;

private:
    std::unique_ptr<BareParts> parts_;
};
