/*
 * Runs a count as one float tween on the component's own object. StartCounting stores the range
 * and gives the tween two method names; the tween calls the first as the value moves and the
 * second at the end. A step rounds the value and redraws the text, while the end writes the exact
 * target, plays the closing clip and messages the listeners.
 */
#include "widgets/CountingText.h"

#include <cmath>

#include "audio/SoundFxManager.h"
#include "platform/Log.h"
#include "platform/Registration.h"
#include "platform/TextMesh.h"
#include "platform/Tween.h"
#include "platform/World.h"

// StartCounting passes the two tween callbacks as strings, so their names here and there must stay
// the same.
void CountingText::Describe(TypeBuilder<CountingText>& t) {
    t.field("targetValue", &CountingText::targetValue)
        .field("currentValue", &CountingText::currentValue)
        .field("initialValue", &CountingText::initialValue)
        .field("timeInSeconds", &CountingText::timeInSeconds)
        .field("textMesh", &CountingText::textMesh)
        .field("listeners", &CountingText::listeners)
        .field("audioSource", &CountingText::audioSource)
        .field("endCountingAudioClip", &CountingText::endCountingAudioClip)
        .field("suffix", &CountingText::suffix)
        .call("AddListener", &CountingText::AddListener)
        .call("onTweenUpdateCallBack", &CountingText::onTweenUpdateCallBack)
        .call("onTweenCompleteCallBack", &CountingText::onTweenCompleteCallBack);
}

void CountingText::OnStart() {
    textMesh = GetComponent<TextMesh>();
    if (TextMesh* mesh = textMesh.Get()) {
        mesh->SetText("0");
    } else {
        Log::Error("CountingText on {} has no text to count on; it counts unseen",
                   gameObject().path());
    }
}

// Without a text display this does nothing, yet currentValue still advances and the listeners are
// still told.
void CountingText::Show(int n) {
    if (TextMesh* mesh = textMesh.Get()) mesh->SetText(std::to_string(n) + suffix);
}

void CountingText::StartCounting(int initial, int target, float seconds,
                                 const std::string& textSuffix) {
    initialValue = currentValue = initial;
    targetValue = target;
    timeInSeconds = seconds;
    suffix = textSuffix;
    TweenSettings s;
    s.time = seconds;
    s.ease = Ease::easeOutExpo;
    s.onUpdate = "onTweenUpdateCallBack";
    s.onComplete = "onTweenCompleteCallBack";
    // The tween works in floats, which hold every whole number exactly only up to 16,777,216; the
    // complete callback therefore writes the integer target itself.
    Tweens::ValueTo(gameObject(), static_cast<float>(initial), static_cast<float>(target), s);
}

// The first call looks up the tick source, even when its listener is null. An object added twice
// is told twice.
void CountingText::AddListener(GameObject* listener) {
    if (!hasListeners_) {
        hasListeners_ = true;
        audioSource = GetComponent<AudioSource>();
    }
    if (listener) listeners.emplace_back(listener);
}

void CountingText::onTweenUpdateCallBack(float value) {
    // the tick restarts at the effect volume with every step
    if (SoundFxManager* sound = SoundFxManager::GetInstance())
        if (AudioSource* tick = audioSource.Get()) sound->Play(tick);
    // Rounds to the nearest number, so 41.6 shows as 42 where a plain cast would show 41.
    currentValue = static_cast<int>(std::lround(value));
    Show(currentValue);
}

void CountingText::onTweenCompleteCallBack() {
    currentValue = targetValue;
    Show(currentValue);
    if (SoundFxManager* sound = SoundFxManager::GetInstance())
        if (endCountingAudioClip) sound->Play(endCountingAudioClip);
    // The list is kept after the messages, so the same listeners hear the end of a later count
    // too.
    for (const ObjectRef& ref : listeners)
        if (GameObject* listener = ref.Get())
            World::SendMessage(*listener, "OnCountingCompleted", gameObject().ref());
}
