#pragma once
// The options dialog, a canvas dialog over the pause board or the title's about panel: sound on
// and off with its volume, music the same, the aim guide, reduced motion, full screen (only where
// a window can fill the display) and the render scale. Each row shows the setting as it stands
// and a press or a slider changes and stores it at once; the rows that apply are stacked and the
// panel is sized to them and shrunk to fit the screen. While it is up it is the front dialog:
// the keys move among its switches and sliders, the back key or DONE closes it.
#include "platform/Component.h"
#include "platform/ModalStack.h"
#include "platform/ObjectRef.h"
#include "platform/TypeRegistry.h"

class OptionsDialogController : public Component, public KeyHandler {
public:
    static void Describe(TypeBuilder<OptionsDialogController>& t);

    void OnCreate() override;
    void OnStart() override;
    void OnLateFrame() override;
    void OnDestroy() override;

    /// Brings the dialog up in front (every row showing its setting) or takes it away.
    void Show(bool shouldShow);
    bool IsShown() const { return shown_; }
    void TurnOnSound(bool shouldTurnOn);
    void TurnOnMusic(bool shouldTurnOn);

    /// The dialog's switches and DONE, by name.
    void HandleCanvasButtonClick(GameObject* button);
    /// The volume sliders, in percent.
    void OnSoundVolumeSlider(float percent);
    void OnMusicVolumeSlider(float percent);
    bool HandleBackKey() override;

private:
    /// Every switch and slider shows its setting.
    void Refresh();
    /// Stacks the rows that apply, sizes the panel to them and fits it to the screen.
    void LayOut();
    void SetShown(bool shown);

    ObjectRef panel_, backdrop_;
    bool shown_ = false;
    float fittedWidth_ = 0, fittedHeight_ = 0;  // the canvas size the panel was fitted to
};
