#pragma once
// A part of a screen that slides in from where it rests and slides back out, and the click
// receiver every screen and dialog builds on. The section rests at its creation position while
// hidden; Show slides it to the centre of the view (keeping its depth).
#include <string>

#include "platform/Math.h"
#include "platform/ModalStack.h"
#include "platform/ObjectRef.h"
#include "widgets/IButtonHandler.h"

class ButtonController;
class GenericButton;

class SectionController : public IButtonHandler, public KeyHandler {
public:
    static void Describe(TypeBuilder<SectionController>& t);
    void OnCreate() override;
    void OnStart() override;
    virtual void Hide();
    virtual void Deactivate();
    virtual void Show();
    virtual void ActivateButtonController();
    void OnFrame() override;
    virtual void AdjustPositions();
    virtual void onDoneHiding();
    virtual void onDoneShowing();
    virtual bool IsVisible() const { return isVisible; }
    virtual void ShowTitleBoard();
    /// The back key, when it reaches this screen (a dialog in front is asked first); true when
    /// handled. Sections take none.
    bool HandleBackKey() override { return false; }

    int lastScreenWidth = 0;
    int lastScreenHeight = 0;
    Vector3 initialPosition{0};
    /// One of the section's own operations, run right before its first frame.
    std::string initialAction;
    float startDisplayTime = 0;
    bool isVisible = true;
    bool isFirstAction = true;
    ComponentRef<ButtonController> buttonController;
    ComponentRef<GenericButton> activeButton;

    static constexpr float kSlideSeconds = 1.0f;

protected:
    /// "screen shown" / "screen hidden" in the trace.
    void TraceVisibility(bool shown) const;
};
