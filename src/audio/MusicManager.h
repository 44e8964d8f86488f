#pragma once
// The background music: one looping source on the manager's own object, which survives scene
// loads. Keeps the music on/off and volume settings in the store, goes quiet while the app is
// out of focus, swaps to each screen's track and tells the ad layer the effective volume.
#include <vector>

#include "platform/AudioClip.h"
#include "platform/AudioSource.h"
#include "platform/Component.h"

template <typename T>
class TypeBuilder;

class MusicManager : public Component {
public:
    static void Describe(TypeBuilder<MusicManager>& t);
    void OnCreate() override;
    void OnStart() override;
    void OnDestroy() override;
    void OnFocus(bool focused) override;

    static MusicManager* GetInstance() { return mInstance; }

    void TurnOn(bool shouldTurnOn, bool shouldSaveToPref);
    bool IsOn() const { return mIsOn; }
    bool IsPlaying() const { return mAudioHasBegin; }
    /// The track on the source while music has begun; none otherwise.
    AudioClipRef GetPlayingAudioClip() const;
    /// Puts the track on the source from `time` seconds; it sounds only while music is on.
    void SwapMusic(const AudioClipRef& musicClip, float time);
    /// A random default track from its beginning.
    void SwapToDefaultMusic();
    void StopMusic();
    /// Lowers the volume to silence over time, then stops and clears the track.
    void FadeOutMusic();
    /// Stops running fades; the volume stays where they left it.
    void StopFadingOut();
    void SetGlobalVolume(float volume);

    std::vector<AudioClipRef> defaultMusicAudioClip;
    std::vector<AudioClipRef> levelMusic;
    float globalVolume = 1.0f;

    static MusicManager* mInstance;
    static bool mAudioHasBegin;
    static bool mIsOn;
    static bool mWasOnBeforeLosingFocus;
    static void ResetStatics();

private:
    /// The live instance's source (the same object's source, since only it survives).
    AudioSource* Source() const;
    Routine Fade();
    bool duplicate_ = false;
    bool focusLost_ = false;
};
