/*
 * Runs the star display as a chain of tween completions. OnEnable records each star's full size
 * and shrinks it to zero, so the card must be enabled before ShowStars, which starts the first
 * star. Each finished star calls its step method by name, which moves currentStarIndex on, changes
 * the text and either grows the next star or plays the end sounds and signals the in-game screen.
 * UpdateText and the steps share currentStarIndex and numOfStars.
 */
#include "gameplay/starDisplayController.h"

#include <algorithm>

#include "audio/SoundFxManager.h"
#include "gameplay/UIControl.h"
#include "platform/GameObject.h"
#include "platform/Registration.h"
#include "platform/TextMesh.h"
#include "platform/Tween.h"
#include "platform/World.h"

namespace {
UIControl* InGameScreen() {
    return World::FindObjectOfType<UIControl>(true);
}

// Turns each "<br>" into a newline: "a<br>b" becomes "a", a line break, "b". The search resumes 4
// characters on, past the tag, and the tail after the last tag is appended as it is.
std::string WithLineBreaks(const std::string& line) {
    std::string out;
    std::size_t from = 0;
    for (std::size_t at = line.find("<br>"); at != std::string::npos;
         at = line.find("<br>", from)) {
        out.append(line, from, at - from).push_back('\n');
        from = at + 4;
    }
    return out.append(line, from, std::string::npos);
}
}  // namespace

void starDisplayController::Describe(TypeBuilder<starDisplayController>& t) {
    t.field("starObjs", &starDisplayController::starObjs)
        .field("sounds", &starDisplayController::sounds)
        .field("durationPerStarInSeconds", &starDisplayController::durationPerStarInSeconds)
        .call("UpdateText", &starDisplayController::UpdateText)
        .call("OnStar1AnimationComplete", &starDisplayController::OnStar1AnimationComplete)
        .call("OnStar2AnimationComplete", &starDisplayController::OnStar2AnimationComplete)
        .call("OnStar3AnimationComplete", &starDisplayController::OnStar3AnimationComplete)
        .call("PlayEndLevelSound", &starDisplayController::PlayEndLevelSound)
        .call("SignalStarAnimationsComplete", &starDisplayController::SignalStarAnimationsComplete);
}

void starDisplayController::OnCreate() {
    messageText = gameObject().GetComponentInChildren<TextMesh>(true);
    if (TextMesh* text = messageText.Get()) text->SetText("");
}

void starDisplayController::OnEnable() {
    // Resizing fills only new entries with 1, so sizes recorded on an earlier enable survive.
    originalScale.resize(starObjs.size(), Vector3(1));
    for (std::size_t i = 0; i < starObjs.size(); ++i) {
        GameObject* star = starObjs[i].Get();
        if (!star) continue;
        Vector3 scale = star->transform().localScale();
        // A card shown a second time finds its stars still shrunk: their full size is the one
        // recorded before, not zero.
        if (scale != Vector3(0)) originalScale[i] = scale;
        // A growth tween still running would go on changing the scale set below.
        Tweens::Stop(*star);
        star->transform().SetLocalScale(Vector3(0));
    }
}

void starDisplayController::ShowStars(int numberOfStars, const std::vector<std::string>& lines) {
    currentStarIndex = 0;
    messages = lines;
    numOfStars = std::clamp(numberOfStars, 0, 3);
    UpdateText();
    // Nothing grows in these cases, so neither the end sounds nor OnStarAnimationsComplete follow
    // from this call.
    if (numOfStars == 0 || sounds.empty()) return;
    GrowStar(0, "OnStar1AnimationComplete");
}

void starDisplayController::GrowStar(int star, const char* then) {
    if (star < static_cast<int>(sounds.size()))
        if (SoundFxManager* sound = SoundFxManager::GetInstance()) sound->Play(sounds[star]);
    GameObject* obj = star < static_cast<int>(starObjs.size()) ? starObjs[star].Get() : nullptr;
    if (!obj) {
        // A card without that star still goes on through its steps.
        World::Call(*this, then);
        return;
    }
    TweenSettings s;
    s.time = durationPerStarInSeconds;
    s.ease = Ease::easeInOutBack;
    s.isLocal = true;
    s.onComplete = then;
    // The tween runs on the star, but the step methods belong to this object, so the completion is
    // sent here.
    s.onCompleteTarget = gameObject().ref();
    Tweens::ScaleTo(*obj, originalScale[star], s);
}

void starDisplayController::UpdateText() {
    TextMesh* text = messageText.Get();
    if (!text) return;
    std::string line;
    // The index counts finished stars. With two stars, messages[0] shows during the first and
    // messages[1] during the second; then the index is 2 and the text goes blank.
    if (currentStarIndex < numOfStars && currentStarIndex < static_cast<int>(messages.size()))
        line = WithLineBreaks(messages[currentStarIndex]);
    GameObject& obj = text->gameObject();
    Tweens::Stop(obj);
    obj.transform().SetLocalScale(Vector3(0));
    TweenSettings s;
    s.time = durationPerStarInSeconds / 2;
    s.ease = Ease::easeInExpo;
    Tweens::ScaleTo(obj, Vector3(1), s);
    text->SetText(line);
}

// The value grown is both the count of finished stars and the 0-based index of the next: after the
// first star, 1 ends a one-star display or grows starObjs[1].
void starDisplayController::AfterStar(int grown, const char* next) {
    currentStarIndex += 1;
    UpdateText();
    if (numOfStars == grown) {
        PlayEndLevelSound();
        // Drops a signal still pending, so the screen is told once per display.
        CancelInvoke("SignalStarAnimationsComplete");
        Invoke("SignalStarAnimationsComplete", 1.5f);
        return;
    }
    GrowStar(grown, next);
}

void starDisplayController::OnStar1AnimationComplete() {
    AfterStar(1, "OnStar2AnimationComplete");
}

void starDisplayController::OnStar2AnimationComplete() {
    AfterStar(2, "OnStar3AnimationComplete");
}

// Ends the chain itself instead of using AfterStar, as no fourth star exists and the wait here
// depends on whether an ad can show.
void starDisplayController::OnStar3AnimationComplete() {
    currentStarIndex += 1;
    UpdateText();
    if (numOfStars != 3) return;
    PlayEndLevelSound();
    CancelInvoke("SignalStarAnimationsComplete");
    UIControl* screen = InGameScreen();
    // With no ad to follow there is nothing to wait for after the third star.
    if (!screen || screen->CanShowInterstitial(false))
        Invoke("SignalStarAnimationsComplete", 1.5f);
    else
        SignalStarAnimationsComplete();
}

void starDisplayController::PlayEndLevelSound() {
    if (UIControl* screen = InGameScreen()) screen->PlayEndLevelSounds();
}

void starDisplayController::SignalStarAnimationsComplete() {
    UpdateText();
    if (UIControl* screen = InGameScreen()) screen->OnStarAnimationsComplete();
}
