#pragma once
// A full-screen cover that fades in, holds while a listener is told the screen is hidden (an
// interstitial shows then, or a scene is loaded behind it), and fades out again, with a title
// and a wait line on it.
#include <string>

#include "platform/Component.h"
#include "platform/ObjectRef.h"

template <typename T>
class TypeBuilder;
class SpriteRenderer;
class TextMesh;

class ScreenTransition : public Component {
public:
    struct Settings {
        float inDuration = 0.5f;
        float outDuration = 0.5f;
        float fullAlphaPreMessageDuration = 0;
        float fullAlphaPostMessageDuration = 0;
        ObjectRef listener;
        std::string midMessage;
        std::string endMessage;
        std::string nextSceneName;  // reached through the loading screen when not empty
        std::string title;
        std::string waitText;
    };

    static void Describe(TypeBuilder<ScreenTransition>& t);
    void OnCreate() override;

    /// Starts a transition; one already running is dropped.
    void Begin(const Settings& settings);
    bool isRunning() const { return running_; }

    ComponentRef<SpriteRenderer> cover;
    ComponentRef<TextMesh> titleText;
    ComponentRef<TextMesh> waitText;
    /// The cover's colour at full opacity.
    float coverAlpha = 1.0f;

private:
    Routine Run(Settings settings);
    Routine Fade(float from, float to, float seconds);
    void SetAlpha(float alpha);
    void ShowParts(bool shown);
    RoutineId routine_ = 0;
    bool running_ = false;
};
