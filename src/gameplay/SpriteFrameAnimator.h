/*
 * Declares a component that holds its animations by value and remembers its place as an index, a
 * frame number and elapsed milliseconds, with -1 as the index when nothing plays.
 */
#pragma once
// Plays flip-book animations on its object's sprite renderer, one at a time.
#include <string>
#include <vector>

#include "gameplay/SpriteFrameAnimation.h"
#include "platform/Component.h"
#include "platform/ObjectRef.h"
#include "platform/TypeRegistry.h"

class SpriteRenderer;

class SpriteFrameAnimator : public Component {
public:
    std::vector<SpriteFrameAnimation> _animations;
    std::string _startAnimation;
    bool _playOnStart = false;

    void OnCreate() override;
    void OnStart() override;
    void OnFrame() override;

    void Play(const std::string& name);
    void Play(const std::string& name, SpriteFrameAnimationResetOption reset);
    void Stop();
    void Stop(int stopOnIndex);
    bool isAnimationComplete() const;
    const SpriteFrameAnimation* currentAnimation() const;
    // Stop does not clear this, so it still gives the frame reached when playback was stopped.
    int frame() const { return _frame; }

    static void Describe(TypeBuilder<SpriteFrameAnimator>& t);

private:
    void ShowFrame(int index);
    int _current = -1;  // index into _animations, -1: none
    int _frame = 0;
    // Time spent on the current frame; isAnimationComplete compares it with the full frame
    // duration.
    float _timer = 0;  // milliseconds
    ComponentRef<SpriteRenderer> _spriteRenderer;
};
