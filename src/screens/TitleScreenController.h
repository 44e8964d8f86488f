#pragma once
// The screen of "TitleScene", the main menu. One scene holds three panels the main camera shows
// in turn (play menu, help, info); a row of icons runs along the top of the safe area. On the
// play menu the back key leaves the app; on the other panels it returns with a small bounce.
#include "platform/EnumNames.h"
#include "platform/Math.h"
#include "platform/ObjectRef.h"
#include "platform/TypeRegistry.h"
#include "screens/ScreenController.h"

class TitleScreenController : public ScreenController {
public:
    enum class menuStates { playmenu = 0, help = 1, info = 2, loadingDisplay = 3, none = 4 };

    Vector3 cameraOriginalPosition{0};
    ObjectRef quitButton;
    menuStates presentState = menuStates::playmenu;
    menuStates lastState = menuStates::playmenu;

    static constexpr float kHelpCameraY = -95.3f;
    static constexpr float kInfoCameraY = -50.5f;
    static constexpr float kCameraZ = -10.0f;

    void OnCreate() override;
    void OnStart() override;
    void OnFrame() override;
    void AdjustPositions() override;
    void HandleButtonClick(GenericButton& button) override;
    void OnGDPRChanged(const std::string& choice) override;
    void OnFitCameraToTargetResizeEvent();

    /// Where the camera stands to show a panel.
    Vector3 CameraPositionFor(menuStates state) const;

    static void Describe(TypeBuilder<TitleScreenController>& t);

private:
    static bool BackKeyPressed();
    void LeaveApp();
};

template <>
struct EnumNames<TitleScreenController::menuStates> {
    static constexpr const char* names[] = {"playmenu", "help", "info", "loadingDisplay", "none"};
};
