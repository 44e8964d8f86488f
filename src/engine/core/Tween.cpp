/*
 * Moves, turns, scales, fades and shakes objects over time, or feeds a changing number to a
 * message. The calls that start a tween go through Create, which adds a Tween component, fills it
 * in and lists it in Running(). TweenRunner::AdvanceAll then steps the listed tweens: Advance
 * keeps the time, Begin captures the start state once the delay is over, and Apply writes the
 * result and sends the update message. A finished or stopped tween is destroyed as a component,
 * and AdvanceAll drops its reference once that reads as empty.
 */
#include "platform/Tween.h"

#include <algorithm>
#include <cmath>

#include "engine/core/TweenRunner.h"
#include "platform/Colored.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Random.h"
#include "platform/World.h"

namespace {
std::vector<ComponentRef<Tween>>& Running() {
    static std::vector<ComponentRef<Tween>> running;
    return running;
}

// Returns null when the object is destroyed, the time is refused or the component cannot be added,
// so callers must check the result before using it.
Tween* Create(GameObject& object, TweenKind kind, const Vector4& from, const Vector4& to,
              TweenSettings s) {
    if (object.destroyed()) return nullptr;
    // The negated comparison refuses NaN as well as negative times. A time of 0 passes; Advance
    // then treats the tween as complete as soon as its delay is over.
    if (!(s.time >= 0)) {
        Log::Error("Tween on {} refused: time {} must not be negative", object.path(), s.time);
        return nullptr;
    }
    auto* t = object.AddComponent<Tween>();
    if (!t) return nullptr;
    t->kind = kind;
    t->from = from;
    t->to = to;
    t->settings = std::move(s);
    if (!t->settings.onUpdateTarget) t->settings.onUpdateTarget = object.ref();
    if (!t->settings.onCompleteTarget) t->settings.onCompleteTarget = object.ref();
    Running().emplace_back(t);
    return t;
}

// w = 0 marks an absolute target. MoveBy and RotateBy build their vectors with w = 1 instead, and
// Begin tells the two apart by that.
Vector4 V4(const Vector3& v) {
    return Vector4(v, 0);
}

// Only the object's own components are searched and the first Colored one decides, so a fade on an
// object without one starts from 1 even if its children are already dim.
float CurrentAlpha(GameObject& o) {
    for (auto& c : o.components())
        if (auto* col = dynamic_cast<Colored*>(c.get())) return col->color().a;
    return 1.0f;
}

// Writes the same alpha to the whole subtree, replacing whatever alpha the children had; the other
// colour channels are read back and kept.
void SetAlpha(GameObject& o, float alpha) {
    for (auto& c : o.components())
        if (auto* col = dynamic_cast<Colored*>(c.get())) {
            Color k = col->color();
            k.a = alpha;
            col->SetColor(k);
        }
    for (auto* child : o.transform().children()) SetAlpha(child->gameObject(), alpha);
}
}  // namespace

// Runs once, on the first step after the delay, so the start values are those the object has then
// and not those it had when the tween was requested.
void Tween::Begin() {
    started = true;
    Transform& tr = transform();
    bool local = settings.isLocal;
    switch (kind) {
        case TweenKind::Move: {
            Vector3 cur = local ? tr.localPosition() : tr.position();
            // MoveBy stores its offset in `to` with w = 1 until it starts.
            if (to.w == 1) to = Vector4(cur + Vector3(to), 0);
            from = V4(cur);
            break;
        }
        case TweenKind::Scale:
            from = V4(tr.localScale());
            break;
        case TweenKind::Rotate: {
            Vector3 cur = local ? tr.localEulerAngles() : tr.eulerAngles();
            if (to.w == 1) to = Vector4(cur + Vector3(to), 0);
            // Turn the short way round unless the tween asked for a relative turn.
            else
                for (int i = 0; i < 3; ++i) {
                    // With cur = 350 and to = 10, d is -340, which becomes 20, so the target is
                    // stored as 370 and the turn covers 20 degrees instead of going back through
                    // 340.
                    float d = std::fmod(to[i] - cur[i], 360.0f);
                    if (d > 180) d -= 360;
                    if (d < -180) d += 360;
                    to[i] = cur[i] + d;
                }
            from = V4(cur);
            break;
        }
        case TweenKind::Fade:
            from.x = CurrentAlpha(gameObject());
            break;
        case TweenKind::PunchScale:
            from = V4(tr.localScale());
            break;
        case TweenKind::ShakePosition:
            from = V4(local ? tr.localPosition() : tr.position());
            break;
        case TweenKind::Value:
            break;
    }
}

void Tween::Apply(float e, float raw) {
    Transform& tr = transform();
    bool local = settings.isLocal;
    Vector3 a(from), b(to);
    switch (kind) {
        case TweenKind::Move: {
            Vector3 p = a + (b - a) * e;
            if (local)
                tr.SetLocalPosition(p);
            else
                tr.SetPosition(p);
            break;
        }
        case TweenKind::Scale:
            tr.SetLocalScale(a + (b - a) * e);
            break;
        case TweenKind::Rotate: {
            Vector3 r = a + (b - a) * e;
            if (local)
                tr.SetLocalEulerAngles(r);
            else
                tr.SetEulerAngles(r);
            break;
        }
        case TweenKind::Fade:
            SetAlpha(gameObject(), from.x + (to.x - from.x) * e);
            break;
        case TweenKind::PunchScale:
            // For a punch, `to` holds an amplitude and not a destination: the punch curve scales
            // it and the result is added to the starting scale.
            tr.SetLocalScale(a + b * Evaluate(Ease::punch, raw));
            break;
        case TweenKind::ShakePosition: {
            Vector3 p = a;
            // The random offset shrinks as the tween runs: with b.x = 4 and raw = 0.75, x strays
            // by at most 1. At raw = 1 no offset is added, so the object ends exactly where it
            // began.
            if (raw < 1) {
                float k = 1 - raw;
                p += Vector3(Random::Range(-1.0f, 1.0f) * b.x, Random::Range(-1.0f, 1.0f) * b.y,
                             Random::Range(-1.0f, 1.0f) * b.z) *
                     k;
            }
            if (local)
                tr.SetLocalPosition(p);
            else
                tr.SetPosition(p);
            break;
        }
        case TweenKind::Value:
            break;
    }
    if (!settings.onUpdate.empty())
        if (GameObject* target = settings.onUpdateTarget.Get()) {
            MessageArg arg;
            // Only a Value tween carries its current number in the message; the other kinds send
            // the argument as it was constructed.
            if (kind == TweenKind::Value) arg = from.x + (to.x - from.x) * e;
            World::SendMessage(*target, OpName(settings.onUpdate), arg);
        }
}

// Returns true while the tween has more to do and false once it has completed.
bool Tween::Advance(double gameDelta, double realDelta) {
    elapsed += settings.ignoreTimeScale ? realDelta : gameDelta;
    if (elapsed < settings.delay) return true;
    if (!started) Begin();
    // Time past the delay counts towards the run: with a delay of 1, a time of 0.5 and elapsed at
    // 1.1, run is 0.1 and raw is 0.2.
    double run = elapsed - settings.delay;
    float duration = settings.time;
    float raw = duration <= 0 ? 1.0f : static_cast<float>(run / duration);
    bool finished = false;
    if (raw >= 1) {
        switch (settings.loop) {
            case TweenLoop::none:
                raw = 1;
                finished = true;
                break;
            case TweenLoop::loop:
                // Keeps the fraction of the current round, so 2.25 becomes 0.25 and the overshoot
                // carries into the next round.
                raw = std::fmod(raw, 1.0f);
                break;
            case TweenLoop::pingPong: {
                double cycles = std::floor(raw);
                raw -= static_cast<float>(cycles);
                // Odd rounds run backwards: raw 1.25 gives cycles 1 and a fraction of 0.25, turned
                // into 0.75, while 2.25 gives cycles 2 and stays at 0.25.
                if (static_cast<long long>(cycles) % 2 == 1) raw = 1 - raw;
                break;
            }
        }
    }
    // Punch and shake work from raw progress in Apply, so the chosen ease has no effect on them.
    float eased = kind == TweenKind::PunchScale || kind == TweenKind::ShakePosition
                      ? raw
                      : Evaluate(settings.ease, raw);
    Apply(eased, raw);
    if (!finished) return true;
    // These are copied before the tween is given up, so that sending the completion message does
    // not depend on its fields.
    std::string onComplete = settings.onComplete;
    ObjectRef target = settings.onCompleteTarget;
    MessageArg params = settings.onCompleteParams;
    World::Destroy(this);
    if (!onComplete.empty())
        if (GameObject* t = target.Get()) World::SendMessage(*t, OpName(onComplete), params);
    return false;
}

void TweenRunner::AdvanceAll(double gameDelta, double realDelta) {
    auto& running = Running();
    // Tweens started by callbacks during this pass begin on the next frame.
    std::size_t n = running.size();
    // Goes by index because a callback may start a tween, which appends to this vector and can
    // move its storage.
    for (std::size_t i = 0; i < n; ++i) {
        Tween* t = running[i].Get();
        // A tween on an inactive object is skipped but stays listed, so its elapsed time stands
        // still until the object is active again.
        if (!t || !t->isActiveAndEnabled()) continue;
        t->Advance(gameDelta, realDelta);
    }
    running.erase(std::remove_if(running.begin(), running.end(),
                                 [](const ComponentRef<Tween>& r) { return !r.Get(); }),
                  running.end());
}

// Counts list entries, which includes paused tweens and references that have gone empty since the
// last AdvanceAll pass.
std::size_t TweenRunner::RunningCount() {
    return Running().size();
}
// Forgets the references only. The Tween components stay on their objects but are no longer
// advanced.
void TweenRunner::Clear() {
    Running().clear();
}

Tween* Tweens::MoveTo(GameObject& o, const Vector3& p, TweenSettings s) {
    return Create(o, TweenKind::Move, {}, V4(p), std::move(s));
}
Tween* Tweens::MoveBy(GameObject& o, const Vector3& d, TweenSettings s) {
    return Create(o, TweenKind::Move, {}, Vector4(d, 1), std::move(s));
}
Tween* Tweens::ScaleTo(GameObject& o, const Vector3& sc, TweenSettings s) {
    return Create(o, TweenKind::Scale, {}, V4(sc), std::move(s));
}
Tween* Tweens::RotateTo(GameObject& o, const Vector3& deg, TweenSettings s) {
    return Create(o, TweenKind::Rotate, {}, V4(deg), std::move(s));
}
Tween* Tweens::RotateBy(GameObject& o, const Vector3& deg, TweenSettings s) {
    return Create(o, TweenKind::Rotate, {}, Vector4(deg, 1), std::move(s));
}
Tween* Tweens::ValueTo(GameObject& o, float from, float to, TweenSettings s) {
    return Create(o, TweenKind::Value, Vector4(from, 0, 0, 0), Vector4(to, 0, 0, 0), std::move(s));
}
Tween* Tweens::FadeTo(GameObject& o, float alpha, TweenSettings s) {
    return Create(o, TweenKind::Fade, {}, Vector4(alpha, 0, 0, 0), std::move(s));
}
Tween* Tweens::PunchScale(GameObject& o, const Vector3& amount, TweenSettings s) {
    return Create(o, TweenKind::PunchScale, {}, V4(amount), std::move(s));
}
Tween* Tweens::ShakePosition(GameObject& o, const Vector3& amount, TweenSettings s) {
    return Create(o, TweenKind::ShakePosition, {}, V4(amount), std::move(s));
}

// Destruction of a component is deferred, so disabling it is what takes effect at once. The
// completion message is not sent, as only Advance sends it.
void Tweens::Stop(GameObject& o, bool includeChildren) {
    for (auto* t : o.GetComponents<Tween>()) World::Destroy(t);
    // A stopped tween must not move its object again this frame.
    for (auto* t : o.GetComponents<Tween>()) t->SetEnabled(false);
    if (includeChildren)
        for (auto* child : o.transform().children()) Stop(child->gameObject(), true);
}

void Tweens::StopByName(GameObject& o, std::string_view name) {
    for (auto* t : o.GetComponents<Tween>())
        if (t->settings.name == name) {
            t->SetEnabled(false);
            World::Destroy(t);
        }
}

// Searches the running list, so it reaches tweens on every object, paused ones included. Names
// must match exactly.
void Tweens::StopByName(std::string_view name) {
    for (auto& r : Running())
        if (Tween* t = r.Get())
            if (t->settings.name == name) {
                t->SetEnabled(false);
                World::Destroy(t);
            }
}

// Leaves out disabled tweens, so one that was just stopped no longer counts although its component
// may still be attached.
int Tweens::Count(const GameObject& o) {
    int n = 0;
    for (auto* t : o.GetComponents<Tween>())
        if (t->enabled()) ++n;
    return n;
}
