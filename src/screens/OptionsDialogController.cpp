#include "screens/OptionsDialogController.h"

#include "audio/SoundFxManager.h"
#include "gameplay/GameEventManager.h"
#include "platform/GameObject.h"
#include "platform/SceneManager.h"
#include "platform/Time.h"
#include "platform/TypeRegistry.h"
#include "screens/LoadingScreenController.h"
#include "widgets/ButtonController.h"
#include "widgets/GenericButton.h"

namespace {
ObjectRef Child(const Component& c, std::string_view name) {
    Transform* t = c.transform().Find(name);
    return t ? t->gameObject().ref() : ObjectRef();
}

void SetActive(const ObjectRef& ref, bool active) {
    if (GameObject* o = ref.Get()) o->SetActive(active);
}
}  // namespace

void OptionsDialogController::Describe(TypeBuilder<OptionsDialogController>& t) {
    t.call("Show",
           static_cast<void (OptionsDialogController::*)(bool)>(&OptionsDialogController::Show))
        .call("TurnOnSound", &OptionsDialogController::TurnOnSound)
        .call("TurnOnMusic", &OptionsDialogController::TurnOnMusic)
        .call("TriggerUnpause", &OptionsDialogController::TriggerUnpause);
}

void OptionsDialogController::OnCreate() {
    mTurnOnSoundButton = Child(*this, "TurnOnSoundButton");
    mTurnOffSoundButton = Child(*this, "TurnOffSoundButton");
    mTurnOnMusicButton = Child(*this, "TurnOnMusicButton");
    mTurnOffMusicButton = Child(*this, "TurnOffMusicButton");
    GenericDialogController::OnCreate();
}

void OptionsDialogController::OnStart() {
    SoundFxManager* sound = SoundFxManager::GetInstance();
    TurnOnSound(sound ? sound->mIsOn : true);
    SetActive(mTurnOnMusicButton, false);
    SetActive(mTurnOffMusicButton, false);
    ActivateButtonController();
}

void OptionsDialogController::TurnOnSound(bool on) {
    SetActive(mTurnOnSoundButton, !on);
    SetActive(mTurnOffSoundButton, on);
    if (SoundFxManager* sound = SoundFxManager::GetInstance()) sound->TurnOn(on);
}

void OptionsDialogController::Show(bool shouldShow) {
    if (shouldShow) {
        mOriginalTimeScale = Time::timeScale();
        GameEventManager::TriggerGamePause();
    } else {
        GameEventManager::timeSinceLastClick = static_cast<float>(Time::time());
    }
    // A dialog that starts inactive records its resting place when first activated: activate
    // before lifting it, or its first show would measure from the origin.
    if (shouldShow) gameObject().SetActive(true);
    AdjustPositionForBannerAd();
    gameObject().SetActive(shouldShow);
    if (ButtonController* keys = buttonController.Get())
        if (shouldShow) keys->SetActiveButton(activeButton.Get());
    SetDialogVisibleFlags(shouldShow);
    GameEventManager::dialogIsVisible = shouldShow;
}

bool OptionsDialogController::HandleBackKey() {
    Show(false);
    return true;
}

void OptionsDialogController::HandleButtonPreClick(GenericButton& /*button*/) {
    GameEventManager::timeSinceLastClick = static_cast<float>(Time::time());
    GameEventManager::TriggerGameUnpause();
}

void OptionsDialogController::HandleButtonClick(GenericButton& button) {
    const std::string& name = button.name();
    if (name == "CloseButton") Show(false);
    if (name == "QuitButton") ReplaceScene("TitleScene");
    if (name == "TurnOffSoundButton") {
        TurnOnSound(false);
        Show(false);
    }
    if (name == "TurnOnSoundButton") {
        TurnOnSound(true);
        Show(false);
    }
    if (name == "TurnOffMusicButton" || name == "TurnOnMusicButton") Show(false);
    if (name == "RestartButton") {
        LoadingScreenController::nextSceneName = SceneManager::ActiveSceneName();
        ReplaceScene("LoadingScene");
    }
}

void OptionsDialogController::TriggerUnpause() {
    Time::SetTimeScale(mOriginalTimeScale);
    GameEventManager::TriggerGameUnpause();
}
