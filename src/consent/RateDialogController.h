#pragma once
// The rate prompt: the root of the template "RateDialogController". It shows its page over a
// dimmed backdrop, and each of its three buttons broadcasts the player's answer ("OnRateYes",
// "OnRateLater", "OnRateDontAskAgain") to every object, then closes; the dialog is gone half a
// second later, once its page has played out.
#include <string>

#include "consent/DialogAspectFitting.h"
#include "platform/Component.h"
#include "platform/ModalStack.h"
#include "platform/ObjectRef.h"
#include "platform/TypeRegistry.h"

class Animator;
class CanvasScaler;
class GameObject;
class RateDialog;

class RateDialogController : public Component, public KeyHandler {
public:
    /// Makes a dialog from the template; each call makes one more.
    static void CreateInstance(bool alwaysShow);
    /// A rate prompt is on screen asking (one is on the modal stack).
    static bool isVisible();

    ComponentRef<RateDialog> rateDialog;
    ComponentRef<Animator> blackAreaAnimator;
    bool alwaysShow = false;
    DialogAspectFitting fitting;
    ComponentRef<CanvasScaler> canvasScaler;

    void OnCreate() override;
    void OnStart() override;
    void OnFrame() override;
    void OnDestroy() override;

    void ShowDialog();
    void OnRateYesButton();
    void OnRateLaterButton();
    void OnRateDontAskAgainButton();
    void BroadcastChoice(const std::string& choice);
    void InitiateSelfDestruct();
    void SelfDestruct();
    /// The template's buttons, by name.
    void HandleCanvasButtonClick(GameObject* button);
    /// The back key answers "later": a player with a remote and no pointer is never stuck here.
    bool HandleBackKey() override;

    static void Describe(TypeBuilder<RateDialogController>& t);

private:
    void Answer(const char* choice);
    bool shown_ = false;
    bool answered_ = false;
};
