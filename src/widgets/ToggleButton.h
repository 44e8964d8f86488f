#pragma once
// A rubber button with an on and an off look; it flips at the end of its squash when tapped, at
// once when activated by key or controller.
#include "widgets/RubberButton.h"

class ToggleButton : public RubberButton {
public:
    static void Describe(TypeBuilder<ToggleButton>& t);
    void OnCreate() override;
    void OnStart() override;
    void DoneZoomOut() override;
    void HandleKeyDownFromNonTouch() override;

    virtual void SetIsOn(bool on);
    bool IsOn() const { return isOn; }

    bool isOn = false;
    ObjectRef onState;
    ObjectRef offState;

protected:
    void ShowState();
};
