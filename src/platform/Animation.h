#pragma once
// Plays named animation clips (platform/AnimationClip.h) on its object, one at a time.
#include <string>
#include <string_view>
#include <vector>

#include "platform/AnimationClip.h"
#include "platform/Component.h"

template <typename T>
class TypeBuilder;

class Animation : public Component {
public:
    /// The clip Play() with no name plays, and the one played at start when playAutomatically.
    AnimationClipAsset clip;
    /// Every other clip this object may play by name.
    std::vector<AnimationClipAsset> clips;
    bool playAutomatically = true;
    /// Playback rate; negative plays backwards from the end.
    float speed = 1;
    /// Runs on real time, so it plays while the game is paused (time scale 0).
    bool unscaledTime = false;

    /// Plays the default clip from its start; false when there is none.
    bool Play();
    /// Plays a clip of this component by name from its start; unknown names are logged, false.
    bool Play(const std::string& name);
    /// Stops playing; the pose stays where it is.
    void Stop();
    bool isPlaying() const { return playing_ != nullptr; }
    /// True while the clip of that name plays.
    bool IsPlaying(std::string_view name) const;
    /// Poses the object as the named clip is at a time, without playing it (for sliders).
    bool Sample(std::string_view name, float time);
    /// The playing clip's time, before wrapping (0 when nothing plays).
    float time() const { return time_; }
    /// Length of a clip of this component in seconds (0 when unknown).
    float Length(std::string_view name) const;

    /// Plays the default clip when playAutomatically.
    void OnStart() override;
    /// Advances the playing clip and poses the object.
    void OnFrame() override;
    /// The fields scene files set and copies carry; Play (clip name, "" for the default) and
    /// Stop by name.
    static void Describe(TypeBuilder<Animation>& t);

private:
    const AnimationClipAsset* FindClip(std::string_view name) const;
    const AnimationClip* playing_ = nullptr;
    std::string playingName_;
    float time_ = 0;
};
