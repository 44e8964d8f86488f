#pragma once
// Key and controller navigation for one screen or dialog: moves a highlight between its buttons
// by arrows and the "Horizontal"/"Vertical" axes, and activates the highlighted one with Return,
// keypad Enter or the controller's first button. While a dialog is up, only the dialog's own
// navigator acts, so the highlight never reaches a button behind it.
#include <vector>

#include "platform/Component.h"
#include "platform/ObjectRef.h"
#include "widgets/GenericButton.h"

class TextMesh;

class ButtonController : public Component {
public:
    static void Describe(TypeBuilder<ButtonController>& t);
    void OnCreate() override;
    void OnStart() override;
    void OnFrame() override;

    /// Appends the buttons among the container's direct children; the first becomes active
    /// (without a highlight) when none is.
    void AddButtons(GameObject* container);
    void SetActiveButton(GenericButton* button);
    void UnhighlightAll();
    void HandleButtonClick(GenericButton& button);
    GenericButton* active() const { return activeButton.Get(); }

    std::vector<ComponentRef<GenericButton>> listOfButtons;
    ComponentRef<GenericButton> activeButton;
    float previousXAxisValue = 0;
    float previousYAxisValue = 0;
    bool isControllerAvailable = false;
    bool isTouchDetected = false;
    /// Level time of the last move or activation; a held stick repeats every kRepeatSeconds.
    float lastJoystickMoveTime = 0;
    ComponentRef<TextMesh> hTextMesh;
    ComponentRef<TextMesh> vTextMesh;

    static constexpr float kRepeatSeconds = 0.2f;
    static constexpr float kStickThreshold = 0.75f;

private:
    GenericButton* FindActive(const std::vector<ComponentRef<GenericButton>>& buttons,
                              bool shouldSetAsActive);
    bool BlockedByDialog() const;
    void Move(bool vertical, bool backward);
};
