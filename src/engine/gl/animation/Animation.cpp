/*
 * Plays clips on an object's transform by name. Play resolves the name to a clip, sets the clock
 * and applies the first pose; OnFrame then advances time_ by the scaled frame time and applies the
 * wrapped pose until a Once clip ends or Stop is called. playing_, playingName_ and time_ change
 * together, and a null playing_ means idle. Sample and Length look clips up the same way but leave
 * that state alone.
 */
#include "platform/Animation.h"

#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Registration.h"
#include "platform/Time.h"

namespace {
// A clip set from code may carry only its name; the file is read on first use.
const AnimationClip* Resolve(const AnimationClipAsset& asset) {
    // The returned pointer owns nothing, so the clip must stay alive elsewhere while playing_
    // refers to it.
    if (asset.clip) return asset.clip.get();
    return AnimationClip::Load(asset.name).get();
}
}  // namespace

void Animation::Describe(TypeBuilder<Animation>& t) {
    t.field("clip", &Animation::clip)
        .field("clips", &Animation::clips)
        .field("playAutomatically", &Animation::playAutomatically)
        .field("speed", &Animation::speed)
        .field("unscaledTime", &Animation::unscaledTime)
        .call("Play", static_cast<bool (Animation::*)(const std::string&)>(&Animation::Play))
        .call("Stop", &Animation::Stop);
}

const AnimationClipAsset* Animation::FindClip(std::string_view name) const {
    // The default clip wins over an entry of the same name in clips; among those, the first match
    // wins.
    if (!clip.empty() && clip.name == name) return &clip;
    for (auto& c : clips)
        if (c.name == name) return &c;
    return nullptr;
}

bool Animation::Play() {
    if (clip.empty()) {
        Log::Error("animation: {} has no default clip to play", gameObject().path());
        return false;
    }
    return Play(clip.name);
}

bool Animation::Play(const std::string& name) {
    if (name.empty()) return Play();
    const AnimationClipAsset* asset = FindClip(name);
    const AnimationClip* c = asset ? Resolve(*asset) : nullptr;
    // A failed call returns before any state changes, so a clip already playing carries on.
    if (!c) {
        Log::Error("animation: {} has no clip \"{}\"", gameObject().path(), name);
        return false;
    }
    playing_ = c;
    playingName_ = name;
    // Backward playback starts at the end: a 2 second clip at speed -1 starts at 2.
    time_ = speed < 0 ? c->length() : 0;
    // Shows the starting pose at once instead of waiting for the next frame.
    c->Apply(transform(), c->WrapTime(time_));
    return true;
}

// The object keeps the last pose applied; nothing is reset.
void Animation::Stop() {
    playing_ = nullptr;
    playingName_.clear();
    time_ = 0;
}

bool Animation::IsPlaying(std::string_view name) const {
    return playing_ && playingName_ == name;
}

// A clip that is playing writes its own pose again on the next frame, over the properties both
// animate.
bool Animation::Sample(std::string_view name, float sampleTime) {
    const AnimationClipAsset* asset = FindClip(name);
    const AnimationClip* c = asset ? Resolve(*asset) : nullptr;
    if (!c) {
        Log::Error("animation: {} has no clip \"{}\" to sample", gameObject().path(), name);
        return false;
    }
    c->Apply(transform(), c->WrapTime(sampleTime));
    return true;
}

// An unknown name gives 0 and, unlike Play and Sample, logs nothing.
float Animation::Length(std::string_view name) const {
    const AnimationClipAsset* asset = FindClip(name);
    const AnimationClip* c = asset ? Resolve(*asset) : nullptr;
    return c ? c->length() : 0.0f;
}

void Animation::OnStart() {
    if (playAutomatically && !clip.empty()) Play(clip.name);
}

void Animation::OnFrame() {
    if (!playing_) return;
    const AnimationClip* c = playing_;
    float dt = unscaledTime ? Time::unscaledDeltaTime() : Time::deltaTime();
    time_ += dt * speed;
    const float len = c->length();
    // Only Once ends by itself; Clamp holds its end pose and still counts as playing.
    const bool finished = c->wrap == AnimationWrap::Once &&
                          ((speed > 0 && time_ >= len) || (speed < 0 && time_ <= 0));
    // The pose is applied before stopping so the end is reached exactly: in a 1 second Once clip,
    // a step from 0.98 to 1.03 is clamped to 1, drawn, then stopped.
    c->Apply(transform(), c->WrapTime(time_));
    if (finished) Stop();
}
