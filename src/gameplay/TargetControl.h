#pragma once
// A can of a level: counts itself into the round, wakes its neighbours when touched, sounds when
// struck or landing, and scores exactly once when it is down or out of sight.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/AudioClip.h"
#include "platform/Component.h"
#include "platform/Math.h"
#include "platform/TypeRegistry.h"

class Renderer;
class Rigidbody;

class TargetControl : public Component {
public:
    AudioClipRef hitSound;
    AudioClipRef hitGroundSound;
    float soundVolume = 1.0f;
    float explosiveForceMultiplier = 1.0f;
    std::string deadAnimationName;
    Vector3 speed{0};
    Quaternion startRotation{1, 0, 0, 0};
    ComponentRef<Rigidbody> theBody;
    ComponentRef<Renderer> myRenderer;
    float checkSleepIntervalInSeconds = 0.5f;
    bool pointsAdded = false;

    void OnStart() override;
    void OnFrame() override;
    void OnEnterView() override;
    void OnLeaveView() override;
    void OnContact(const Contact& contact) override;
    void OnDestroy() override;

    void addPoints();
    void PlayHitSound();
    void CheckSleeping();
    void WakeUpAllTargets();
    /// The blast of an exploded can has grown full: it stops touching anything, so nothing
    /// rests on it unseen or goes down with it when it drops away.
    void OnBlastGrown();
    bool IsPointsAdded() const { return pointsAdded; }

    static void Describe(TypeBuilder<TargetControl>& t);

protected:
    /// Moves a kinematic target by its scripted speed.
    void ScriptedMotion();
    void PlayDeadAnimation();
    bool Scored() const { return pointsAdded; }
    /// Counts the can out once; reason is what the trace says took it ("floor", "out of view").
    void Score(const char* reason);
    void TraceScored(const char* reason) const;
    /// Got past the player untouched: counted out without a point, a ball and the stars taken,
    /// the camera shaken; popup, when given, is shown where the player looks.
    void Escape(const GameObject* popup);
    /// What the periodic check does with a target that was seen and is now out of every view.
    virtual void OnOutOfSight();

    bool touched_ = false;  // something has struck the target since the level started

private:
    void GroundSound(float factor);

    bool seen_ = false;  // the can has been in some camera's view

    // The targets that have started, so waking them walks the targets and not every object;
    // and the physics step they were last all woken after: nothing falls asleep until the next
    // step, so a pile of cans touching each other wakes everything once a step, not once a
    // contact (nor once for every can removed at the end of the frame).
    static inline std::vector<ComponentRef<TargetControl>> started_;
    static inline std::uint64_t wokenInStep_ = UINT64_MAX;
};
