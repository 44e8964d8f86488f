#pragma once
// The ball the player throws: slides to its resting point, turns a swipe into one impulse,
// pushes, explodes or collects what it first touches, and makes the next ball.
#include <vector>

#include "platform/Component.h"
#include "platform/Math.h"
#include "platform/TypeRegistry.h"

class Camera;
class GameController;

class BallControl : public Component {
public:
    static inline int ballUsedCount = 0;
    static inline ComponentRef<Camera> orthoCamera;
    /// The object tagged "uiControl" (the in-game screen's object).
    static inline ObjectRef uiControl;
    /// Below this upward swipe length (world units) nothing is thrown.
    static constexpr float kSwipeThreshold = 0.4f;
    /// Swipes are counted in steps of this many world units (a quarter millimetre).
    static constexpr float kSwipeStep = 1.0f / 4096.0f;
    /// The swipe's world units to the impulse: across, up (before the 1.25), and the fixed
    /// forward push.
    static constexpr float kSpeedX = 2.9f;
    static constexpr float kSpeedY = 2.5f;
    static constexpr float kForwardImpulse = 20.0f;
    /// The world's gravity once a ball is thrown.
    static constexpr Vector3 kThrowGravity{0, -9.6f, 0};

    Vector3 ballStartPosition{0};
    Vector3 startPosition{0};
    ComponentRef<GameController> gameController;
    ObjectRef xtraPopUp;
    std::vector<ObjectRef> exPlosionParticle;
    float ballVelocity = 1.0f;
    bool isBallActive = false;
    bool canUpdate = false;
    float speedX = kSpeedX, speedY = kSpeedY;
    int throwCount = 0;
    int instantiateNextBallCount = 0;

    void OnEnable() override;
    void OnStart() override;
    void OnContact(const Contact& contact) override;
    void OnLeaveView() override;

    void OnBallMovedToStartPosition();
    void DoInput(Vector3 touchStart, Vector3 touchEnd);
    void lateDestroy();
    void CreateNewBall();
    void removeTween();

    /// The swipe in world units that DoInput judges, before the narrow-screen correction.
    static Vector3 SwipeInWorld(const Vector3& touchStart, const Vector3& touchEnd);
    /// The impulse a swipe gives the ball by the rules DoInput throws with (the narrow-screen
    /// correction, the threshold); false when the swipe throws nothing.
    static bool ImpulseOfSwipe(const Vector3& touchStart, const Vector3& touchEnd,
                               Vector3& impulse);
    static void ResetStatics();
    static void Describe(TypeBuilder<BallControl>& t);

private:
    void Explode(GameObject& other, const Contact& contact);
};
