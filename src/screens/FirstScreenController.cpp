#include "screens/FirstScreenController.h"

#include "consent/AppTrackingTransparencyScreen.h"
#include "consent/GDPRDialogController.h"
#include "display/Util.h"
#include "platform/CanvasImage.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/SceneManager.h"
#include "platform/Time.h"
#include "platform/TrackingAuthorization.h"
#include "widgets/SliderBar.h"

void FirstScreenController::OnStart() {
    startTimeSeconds = static_cast<float>(Time::realtimeSinceStartup());
    Time::SetTargetFrameRate(30);
    Time::SetTimeScale(1);
    if (SliderBar* bar = progressBar.Get()) bar->SetMaxValue(100);
    // The engine gathers no usage analytics or device statistics, so there is nothing to switch
    // off here.
    awaitingGDPRChoice = true;
    // The tracking question comes first: the consent dialog must not cover the platform's
    // prompt. Where there is no tracking status the consent check starts at once.
    if (TrackingAuthorization::Current().status() == TrackingAuthorization::Status::NotApplicable)
        Log::Debug(
            "FirstScreenController: this platform has no tracking status to read; checking "
            "consent");
    awaitingTracking_ = !Util::HasTrackingBeenDetermined();
    if (!awaitingTracking_) StartRoutine(CheckGDPR());
}

void FirstScreenController::CheckConsentOnceTrackingIsSettled() {
    // The explainer is made in the same start pass as this screen; with none asking (no
    // template, or it went) start-up must not wait for an answer that never comes.
    if (!Util::HasTrackingBeenDetermined() && AppTrackingTransparencyScreen::IsAskingPlayer())
        return;
    if (!Util::HasTrackingBeenDetermined())
        Log::Warning(
            "FirstScreenController: tracking is undetermined and nothing asks; checking "
            "consent");
    awaitingTracking_ = false;
    StartRoutine(CheckGDPR());
}

Routine FirstScreenController::CheckGDPR() {
    co_await NextFrame();
    const bool made = GDPRDialogController::CheckIfPlayerHasMadeChoice();
    awaitingGDPRChoice = !made;
    if (!made) {
        GDPRDialogController::CreateInstance(true);
        consentDialogRequested_ = true;
    }
}

void FirstScreenController::StopWaitingWhenTheDialogAsksNobody() {
    // A dialog the remote texts keep hidden never broadcasts; start-up must not wait for it.
    if (!consentDialogRequested_ || GDPRDialogController::IsAskingPlayer()) return;
    Log::Info("FirstScreenController: the consent dialog asks nobody; start-up goes on");
    awaitingGDPRChoice = false;
}

void FirstScreenController::OnFrame() {
    if (async) {
        const float progress = async->progress();
        if (SliderBar* bar = progressBar.Get()) bar->SetValue(10 + progress * 100);
        if (CanvasImage* image = progressImage.Get()) image->fillAmount = progress + 0.1f;
    }
    if (awaitingTracking_) {
        CheckConsentOnceTrackingIsSettled();
        return;
    }
    if (awaitingGDPRChoice) {
        StopWaitingWhenTheDialogAsksNobody();
        return;
    }
    if (counter <= 0) return;
    if (--counter == 0) {
        StartRoutine(LoadTitle());
        StartRoutine(AllowTitleAfterMinimumTime());
    }
}

Routine FirstScreenController::LoadTitle() {
    async = SceneManager::LoadSceneAsync(kTitleSceneName);
    if (!async) co_return;
    async->SetAllowSceneActivation(false);
    co_await WaitForLoad(async);
}

Routine FirstScreenController::AllowTitleAfterMinimumTime() {
    const float e = static_cast<float>(Time::realtimeSinceStartup()) - startTimeSeconds;
    if (e < kMinimumSeconds) co_await WaitRealSeconds(kMinimumSeconds - e);
    if (async) async->SetAllowSceneActivation(true);
}

void FirstScreenController::OnGDPRChanged(const std::string& /*choice*/) {
    awaitingGDPRChoice = false;
}

void FirstScreenController::Describe(TypeBuilder<FirstScreenController>& t) {
    t.field("counter", &FirstScreenController::counter)
        .field("progressBar", &FirstScreenController::progressBar)
        .field("progressImage", &FirstScreenController::progressImage)
        .call("OnGDPRChanged", &FirstScreenController::OnGDPRChanged);
}
