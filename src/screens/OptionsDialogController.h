#pragma once
// The options dialog: the sound switch (one of two buttons shows, matching the setting), and
// ways out of the dialog and the round. It pauses the game's events while it is up.
#include "platform/ObjectRef.h"
#include "screens/GenericDialogController.h"

class OptionsDialogController : public GenericDialogController {
public:
    static void Describe(TypeBuilder<OptionsDialogController>& t);
    void OnCreate() override;
    void OnStart() override;
    void OnFrame() override {}
    using GenericDialogController::Show;
    virtual void Show(bool shouldShow);
    void TurnOnSound(bool shouldTurnOn);
    void TurnOnMusic(bool /*shouldTurnOn*/) {}
    void HandleButtonPreClick(GenericButton& button) override;
    void HandleButtonClick(GenericButton& button) override;
    /// The back key closes the dialog, as its close button does.
    bool HandleBackKey() override;
    void TriggerUnpause();

    ObjectRef mTurnOnSoundButton, mTurnOffSoundButton, mTurnOnMusicButton, mTurnOffMusicButton;
};
