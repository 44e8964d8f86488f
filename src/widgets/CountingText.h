#pragma once
// Counts a number up on a text display with a ticking sound, then tells its listeners with
// "OnCountingCompleted".
#include <string>
#include <vector>

#include "platform/AudioClip.h"
#include "platform/AudioSource.h"
#include "platform/Component.h"
#include "platform/ObjectRef.h"

template <typename T>
class TypeBuilder;
class TextMesh;

class CountingText : public Component {
public:
    static void Describe(TypeBuilder<CountingText>& t);
    void OnStart() override;

    /// Counts from initial to target over timeInSeconds, easing out.
    void StartCounting(int initial, int target, float timeInSeconds, const std::string& suffix);
    /// Adds a receiver of "OnCountingCompleted" (the first one also takes the tick source).
    void AddListener(GameObject* listener);
    void onTweenUpdateCallBack(float value);
    void onTweenCompleteCallBack();

    int targetValue = 0;
    int currentValue = 0;
    int initialValue = 0;
    float timeInSeconds = 0;
    ComponentRef<TextMesh> textMesh;
    std::vector<ObjectRef> listeners;
    ComponentRef<AudioSource> audioSource;
    AudioClipRef endCountingAudioClip;
    std::string suffix;

private:
    void Show(int n);
    bool hasListeners_ = false;
};
