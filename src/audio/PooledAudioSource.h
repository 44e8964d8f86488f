#pragma once
// One channel of the sound-effect pool: an audio source on its own object that is busy while
// it plays and frees itself shortly after its clip has ended (in real time, at its pitch).
#include "platform/AudioClip.h"
#include "platform/AudioSource.h"
#include "platform/Component.h"
#include "platform/Routine.h"

template <typename T>
class TypeBuilder;

class PooledAudioSource : public Component {
public:
    static void Describe(TypeBuilder<PooledAudioSource>& t);
    void OnCreate() override;

    /// Adds the channel's audio source to this object, with play-on-start off.
    void Init();
    void Play(const AudioClipRef& clip);
    void Play(const AudioClipRef& clip, float volume);
    /// Plays with the pitch and volume the caller has set on the source.
    void PlayOnly(const AudioClipRef& clip);
    /// Loops until Stop; nothing frees the channel on its own.
    void Loop(const AudioClipRef& clip, float volume);
    void Pause(bool shouldPause);
    bool IsLooping() const;
    /// Frees the channel and stops playback; the clip stays set.
    void Stop();
    /// Frees the channel after a one-shot has ended: stops, clears the clip, resets loop and pitch.
    void OnDonePlaying();

    AudioSource* source() const { return audioSource.Get(); }
    AudioClipRef currentClip() const;
    /// Grows each time the channel is taken, so deferred work can tell it was re-taken.
    unsigned takeCount() const { return takeCount_; }

    ComponentRef<AudioSource> audioSource;
    bool isAvailable = true;

private:
    void Take();
    void ScheduleRelease(const AudioClipRef& clip);
    void CancelRelease();
    Routine ReleaseAfter(float realSeconds);
    unsigned takeCount_ = 0;
    RoutineId release_ = 0;
};
