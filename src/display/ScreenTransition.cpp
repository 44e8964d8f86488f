/*
 * Covers the screen, lets a listener act behind the cover, and then either uncovers it or leaves
 * for another scene. Begin starts Run as a routine, replacing one that is still running, and Run
 * awaits Fade and real-time waits between its steps. Both fades go through SetAlpha, which skips
 * parts that are not set.
 */
#include "display/ScreenTransition.h"

#include <algorithm>

#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Registration.h"
#include "platform/SceneManager.h"
#include "platform/SpriteRenderer.h"
#include "platform/TextMesh.h"
#include "platform/Time.h"
#include "platform/Trace.h"
#include "platform/World.h"
#include "screens/LoadingScreenController.h"

void ScreenTransition::Describe(TypeBuilder<ScreenTransition>& t) {
    t.field("cover", &ScreenTransition::cover)
        .field("titleText", &ScreenTransition::titleText)
        .field("waitText", &ScreenTransition::waitText)
        .field("coverAlpha", &ScreenTransition::coverAlpha);
}

void ScreenTransition::OnCreate() {
    ShowParts(false);
}

void ScreenTransition::ShowParts(bool shown) {
    if (SpriteRenderer* c = cover.Get()) c->gameObject().SetActive(shown);
    if (TextMesh* t = titleText.Get()) t->gameObject().SetActive(shown);
    if (TextMesh* t = waitText.Get()) t->gameObject().SetActive(shown);
}

// The texts take alpha as given, while the cover is scaled by coverAlpha: at 0.8, a half-way fade
// gives the cover 0.4 and the texts 0.5.
void ScreenTransition::SetAlpha(float alpha) {
    if (SpriteRenderer* c = cover.Get()) {
        Color col = c->color();
        col.a = alpha * coverAlpha;
        c->SetColor(col);
    }
    for (TextMesh* t : {titleText.Get(), waitText.Get()})
        if (t) {
            Color col = t->color();
            col.a = alpha;
            t->SetColor(col);
        }
}

void ScreenTransition::Begin(const Settings& settings) {
    // Two routines at once would both write the alpha and send their messages.
    if (running_) StopRoutine(routine_);
    running_ = true;
    Trace::Event("transition", {{"title", settings.title},
                                {"mid", settings.midMessage},
                                {"end", settings.endMessage},
                                {"next", settings.nextSceneName}});
    routine_ = StartRoutine(Run(settings));
}

// Real time throughout: the cover also runs while the game is paused (time scale 0).
Routine ScreenTransition::Fade(float from, float to, float seconds) {
    double start = Time::realtimeSinceStartup();
    for (;;) {
        // A duration of zero or less counts as finished, so the end value is set at once without
        // waiting a frame.
        float t = seconds > 0 ? static_cast<float>((Time::realtimeSinceStartup() - start) / seconds)
                              : 1.0f;
        // The clamp makes a late frame land exactly on the end value: t of 1.2 is treated as 1.
        SetAlpha(from + (to - from) * std::clamp(t, 0.0f, 1.0f));
        if (t >= 1.0f) co_return;
        co_await NextFrame();
    }
}

// Takes the settings by value, because the routine outlives the call to Begin and needs its own
// copy across the waits.
Routine ScreenTransition::Run(Settings s) {
    if (TextMesh* t = titleText.Get()) t->SetText(s.title);
    if (TextMesh* t = waitText.Get()) t->SetText(s.waitText);
    ShowParts(true);
    // Keeps the parts from appearing at the opacity an earlier run left them with.
    SetAlpha(0);
    co_await Fade(0, 1, s.inDuration);
    co_await WaitRealSeconds(s.fullAlphaPreMessageDuration);
    // Looked up only now, since the listener may have gone during the fade and the wait.
    if (GameObject* listener = s.listener.Get())
        if (!s.midMessage.empty()) World::SendMessage(*listener, s.midMessage);
    co_await WaitRealSeconds(s.fullAlphaPostMessageDuration);
    // On this path there is no fade-out and endMessage is not sent.
    if (!s.nextSceneName.empty()) {
        // Every scene change goes through the loading screen; the cover stays up meanwhile.
        LoadingScreenController::nextSceneName = s.nextSceneName;
        Trace::Event("scene requested", {{"target", s.nextSceneName}, {"throughLoading", true}});
        SceneManager::LoadScene("LoadingScene");
        co_return;
    }
    co_await Fade(1, 0, s.outDuration);
    // Hiding the parts and clearing running_ come before the message, so a listener may call Begin
    // from its handler: the new run is not hidden again, and Begin does not stop the routine that
    // is calling it.
    ShowParts(false);
    running_ = false;
    if (GameObject* listener = s.listener.Get())
        if (!s.endMessage.empty()) World::SendMessage(*listener, s.endMessage);
}
