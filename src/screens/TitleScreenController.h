#pragma once
// The screen of "TitleScene", the main menu. One scene holds three panels the main camera shows
// in turn (play menu, help, info); a row of icons runs along the top of the safe area. On the
// play menu the back key leaves the app; on the other panels it returns with a small bounce.
#include "platform/EnumNames.h"
#include "platform/Math.h"
#include "platform/ObjectRef.h"
#include "platform/TypeRegistry.h"
#include "screens/ScreenController.h"
#include "widgets/GenericButton.h"

class TitleScreenController : public ScreenController {
public:
    enum class menuStates { playmenu = 0, help = 1, info = 2, loadingDisplay = 3, none = 4 };

    Vector3 cameraOriginalPosition{0};
    ObjectRef quitButton;
    menuStates presentState = menuStates::playmenu;
    menuStates lastState = menuStates::playmenu;
    /// The buttons key navigation starts on when the help and info panels come into view.
    ComponentRef<GenericButton> helpActiveButton;
    ComponentRef<GenericButton> infoActiveButton;

    static constexpr float kHelpCameraY = -95.3f;
    static constexpr float kInfoCameraY = -50.5f;
    static constexpr float kCameraZ = -10.0f;

    void OnCreate() override;
    void OnStart() override;
    void OnFrame() override;
    void AdjustPositions() override;
    void HandleButtonClick(GenericButton& button) override;
    /// On the play menu the back key leaves the app; on the other panels it returns to it.
    bool HandleBackKey() override;
    void OnFitCameraToTargetResizeEvent();

    /// Where the camera stands to show a panel.
    Vector3 CameraPositionFor(menuStates state) const;

    static void Describe(TypeBuilder<TitleScreenController>& t);

private:
    /// Moves key navigation onto the panel the camera now shows: every panel stays live in the
    /// scene, so a focus left behind would let Enter press a button out of view.
    void FocusPanel(menuStates state);
    void LeaveApp();
    /// Scales and centres a panel's content (as arranged for the screen's shape) in the room
    /// given in world units.
    void FitPanel(const char* name, float left, float right, float bottom, float top);
    // How far the icon row keeps from the screen's sides (a share of its shorter side), the
    // room between the row and the menu, and the menu's largest scale.
    static constexpr float kEdgeInset = 0.025f;
    static constexpr float kMenuGap = 0.12f;
    static constexpr float kMenuMaxScale = 1.6f;

    /// The play-menu button that led to another panel, focused again on the way back.
    ComponentRef<GenericButton> playMenuButton;
};

template <>
struct EnumNames<TitleScreenController::menuStates> {
    static constexpr const char* names[] = {"playmenu", "help", "info", "loadingDisplay", "none"};
};
