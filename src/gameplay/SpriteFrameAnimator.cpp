/*
 * Steps through the frames of one named animation at a time and passes the current frame's name to
 * the sprite renderer cached in OnCreate. Play selects the animation, OnFrame gathers milliseconds
 * and moves the frame on, and both draw through ShowFrame. The three share an index, a frame
 * number and a timer. The end of an animation is not stored but worked out from the last two.
 */
#include "gameplay/SpriteFrameAnimator.h"

#include "platform/GameObject.h"
#include "platform/SpriteRenderer.h"
#include "platform/Time.h"

void SpriteFrameAnimator::OnCreate() {
    _spriteRenderer = ComponentRef<SpriteRenderer>(GetComponent<SpriteRenderer>());
}

void SpriteFrameAnimator::OnStart() {
    if (_playOnStart) Play(_startAnimation, SpriteFrameAnimationResetOption::ResetIfNew);
}

const SpriteFrameAnimation* SpriteFrameAnimator::currentAnimation() const {
    return _current >= 0 ? &_animations[static_cast<std::size_t>(_current)] : nullptr;
}

void SpriteFrameAnimator::Play(const std::string& name) {
    Play(name, SpriteFrameAnimationResetOption::ResetIfNew);
}

void SpriteFrameAnimator::Play(const std::string& name, SpriteFrameAnimationResetOption reset) {
    int found = -1;
    for (std::size_t i = 0; i < _animations.size(); ++i)
        if (_animations[i].name == name) {
            found = static_cast<int>(i);
            break;
        }
    // An unknown name leaves the current animation running untouched.
    if (found < 0) return;
    // DontReset carries frame and timer over into the chosen animation. With ResetIfNew a finished
    // one-shot stays finished when asked for again, because _current still points to it; after
    // Stop it is -1, so the same name starts over.
    if (reset == SpriteFrameAnimationResetOption::ResetAlways ||
        (reset == SpriteFrameAnimationResetOption::ResetIfNew && found != _current)) {
        _frame = 0;
        _timer = 0;
    }
    _current = found;
    ShowFrame(_frame);
}

void SpriteFrameAnimator::Stop() {
    _current = -1;
}

void SpriteFrameAnimator::Stop(int stopOnIndex) {
    // The frame must be drawn before _current is cleared, since ShowFrame finds its frames through
    // it.
    if (_current >= 0) ShowFrame(stopOnIndex);
    _current = -1;
}

bool SpriteFrameAnimator::isAnimationComplete() const {
    const SpriteFrameAnimation* a = currentAnimation();
    if (!a) return true;
    return !a->loop && _frame == static_cast<int>(a->frames.size()) - 1 &&
           _timer == a->frameDuration;
}

void SpriteFrameAnimator::OnFrame() {
    const SpriteFrameAnimation* a = currentAnimation();
    if (!a || a->frames.empty() || isAnimationComplete()) return;
    _timer += Time::deltaTime() * 1000.0f;
    if (_timer < a->frameDuration) return;
    // At most one frame a step, so no frame is skipped on a slow frame.
    const int last = static_cast<int>(a->frames.size()) - 1;
    if (!a->loop && _frame == last) {
        // The last frame stays with its timer full: that is what makes the animation complete
        // (left running, the timer would pass the frame's length and never equal it).
        _timer = a->frameDuration;
    } else {
        // The surplus carries over to keep the average pace: with 15 ms frames, a 20 ms step moves
        // on one frame and leaves 5 ms on the timer.
        _timer -= a->frameDuration;
        _frame = a->loop ? (_frame + 1) % (last + 1) : _frame + 1;
    }
    ShowFrame(_frame);
}

void SpriteFrameAnimator::ShowFrame(int index) {
    const SpriteFrameAnimation* a = currentAnimation();
    SpriteRenderer* r = _spriteRenderer.Get();
    // An index outside the list is ignored and the sprite keeps the picture it has.
    if (!a || !r || index < 0 || index >= static_cast<int>(a->frames.size())) return;
    r->SetFrame(a->frames[static_cast<std::size_t>(index)].name);
}

void SpriteFrameAnimator::Describe(TypeBuilder<SpriteFrameAnimator>& t) {
    t.field("_animations", &SpriteFrameAnimator::_animations)
        .field("_startAnimation", &SpriteFrameAnimator::_startAnimation)
        .field("_playOnStart", &SpriteFrameAnimator::_playOnStart)
        .call("Stop", static_cast<void (SpriteFrameAnimator::*)()>(&SpriteFrameAnimator::Stop));
}
