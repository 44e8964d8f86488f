#pragma once
// Tweens of positions, scales, rotations, values and colours. Each running tween is a component
// on the object it animates, so stopping an object's tweens removes those components.
#include <string>
#include "platform/EnumNames.h"

#include "platform/Component.h"
#include "platform/Ease.h"
#include "platform/Math.h"
#include "platform/ObjectRef.h"

enum class TweenLoop { none, loop, pingPong };
template <>
struct EnumNames<TweenLoop> {
    static constexpr const char* names[] = {"none", "loop", "pingPong"};
};
enum class TweenKind { Move, Scale, Rotate, Value, Fade, PunchScale, ShakePosition };

/// How a tween runs. Without a curve it eases out exponentially; without a time it lasts 1 s.
struct TweenSettings {
    float time = 1.0f;
    float delay = 0.0f;
    Ease ease = Ease::easeOutExpo;
    TweenLoop loop = TweenLoop::none;
    bool ignoreTimeScale = false;  // runs on real time
    bool isLocal = false;          // local position or rotation instead of world
    std::string name;              // for stopping by name
    std::string onUpdate;          // operation called every step (value tweens pass the value)
    ObjectRef onUpdateTarget;      // defaults to the animated object
    std::string onComplete;        // operation called at the end
    ObjectRef onCompleteTarget;    // defaults to the animated object
    MessageArg onCompleteParams;
};

class Tween : public Component {
public:
    TweenKind kind = TweenKind::Move;
    TweenSettings settings;
    Vector4 from{0}, to{0};
    bool started = false;
    double elapsed = 0;
    bool forward = true;

    /// Advances by dt seconds of its own clock; returns false once finished.
    bool Advance(double gameDelta, double realDelta);

private:
    void Apply(float eased, float rawProgress);
    void Begin();
};

class Tweens {
public:
    static Tween* MoveTo(GameObject& object, const Vector3& position, TweenSettings s = {});
    static Tween* MoveBy(GameObject& object, const Vector3& offset, TweenSettings s = {});
    static Tween* ScaleTo(GameObject& object, const Vector3& scale, TweenSettings s = {});
    /// Rotates to Euler angles in degrees.
    static Tween* RotateTo(GameObject& object, const Vector3& degrees, TweenSettings s = {});
    static Tween* RotateBy(GameObject& object, const Vector3& degrees, TweenSettings s = {});
    /// Runs a value from..to, passing it to onUpdate every step.
    static Tween* ValueTo(GameObject& object, float from, float to, TweenSettings s = {});
    /// Fades the alpha of the object's renderer colours to alpha.
    static Tween* FadeTo(GameObject& object, float alpha, TweenSettings s = {});
    /// Punches the scale by amount and springs back to the original scale.
    static Tween* PunchScale(GameObject& object, const Vector3& amount, TweenSettings s = {});
    /// Shakes the position by up to amount and settles back.
    static Tween* ShakePosition(GameObject& object, const Vector3& amount, TweenSettings s = {});
    /// Stops and removes every tween of the object (and, with includeChildren, of its tree).
    static void Stop(GameObject& object, bool includeChildren = false);
    static void StopByName(GameObject& object, std::string_view name);
    /// Stops every tween of any object that carries this name.
    static void StopByName(std::string_view name);
    static int Count(const GameObject& object);
};
