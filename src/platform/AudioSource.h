#pragma once
// A playback channel on a scene object: one clip with volume, pitch and loop, plus one-shots
// mixed over it. Without an audio backend the source only records what it was asked to do.
#include <cstdint>
#include <vector>

#include "platform/AudioClip.h"
#include "platform/Component.h"

template <typename T>
class TypeBuilder;

class AudioSource : public Component {
public:
    static void Describe(TypeBuilder<AudioSource>& t);

    /// The clip Play plays (none: Play logs an error and does nothing).
    AudioClipRef clip;
    /// 0..1; values outside are clamped when applied.
    float volume = 1.0f;
    /// Playback speed and pitch factor (2 plays an octave higher in half the time).
    float pitch = 1.0f;
    /// Starts the clip over at its end until stopped (one-shots never loop).
    bool loop = false;
    /// Plays the clip in the start step (and again each time the component is re-enabled).
    bool playOnStart = true;
    /// Silences the source without stopping it.
    bool mute = false;
    /// Heard from the object's position relative to the listener (mono clips only; stereo
    /// clips always play flat); otherwise heard flat.
    bool spatial = false;

    /// Plays the clip from the start (or from the position set with SetTime while stopped).
    void Play();
    /// Holds playback at its position, one-shots included.
    void Pause();
    /// Continues after Pause.
    void UnPause();
    /// Stops the clip and the one-shots; the position returns to 0.
    void Stop();
    /// Plays clip once over whatever this source plays, at volume * volumeScale.
    void PlayOneShot(const AudioClipRef& oneShot, float volumeScale = 1.0f);
    /// True while the clip or a one-shot sounds (false while paused).
    bool isPlaying() const;
    /// True between Pause and UnPause.
    bool isPaused() const { return paused_; }
    /// Play position of the clip in seconds.
    float time() const;
    /// Moves the play position; while stopped, the next Play starts there.
    void SetTime(float seconds);

    void OnStart() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    ~AudioSource() override;

    /// Backend side: a voice of this source has finished on its own (or the backend closed).
    void VoiceEnded(std::uint32_t voice);

private:
    void ReleaseVoices();
    std::uint32_t mainVoice_ = 0;  // backend voice ids, 0 = none
    std::vector<std::uint32_t> oneShots_;
    bool playing_ = false;  // recorded state, used when no backend runs
    bool paused_ = false;
    bool started_ = false;
    float startAt_ = 0.0f;
};
