#pragma once
// The stars of the final score card: up to three grow in turn, each with its chime and the line
// that earned it; after the last one the in-game screen plays the end sounds and shows its
// buttons.
#include <string>
#include <vector>

#include "platform/AudioClip.h"
#include "platform/Component.h"
#include "platform/Math.h"
#include "platform/ObjectRef.h"

template <typename T>
class TypeBuilder;
class TextMesh;

class starDisplayController : public Component {
public:
    static void Describe(TypeBuilder<starDisplayController>& t);
    void OnCreate() override;
    void OnEnable() override;

    /// Grows numberOfStars stars (clamped to 0..3) with one message line per star.
    void ShowStars(int numberOfStars, const std::vector<std::string>& lines);
    void UpdateText();
    void OnStar1AnimationComplete();
    void OnStar2AnimationComplete();
    void OnStar3AnimationComplete();
    void PlayEndLevelSound();
    void SignalStarAnimationsComplete();

    std::vector<ObjectRef> starObjs;
    std::vector<Vector3> originalScale;
    std::vector<AudioClipRef> sounds;
    float durationPerStarInSeconds = 2.0f;
    ComponentRef<TextMesh> messageText;
    std::vector<std::string> messages;
    int numOfStars = 0;
    int currentStarIndex = 0;

private:
    /// Plays sounds[star] when there is one and grows star `star` (0-based), then calls `then`.
    void GrowStar(int star, const char* then);
    /// The common end of star 1 and star 2: the next star grows, or the display is done.
    void AfterStar(int grown, const char* next);
};
