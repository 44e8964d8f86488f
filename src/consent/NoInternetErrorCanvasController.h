#pragma once
// The full-screen notice that the device has no connection. Made from the template
// "NoInternetErrorCanvasController" on demand, at most one at a time; it hides the banner while
// it is up, fits its canvas like the consent dialog, and goes when asked, when its button is
// pressed, or by itself once the connection is back. A player is told once of each loss of the
// connection: a notice closed while still offline stays closed, on every screen, until the
// connection has come back and been lost again.
#include "consent/DialogAspectFitting.h"
#include "platform/Component.h"
#include "platform/ModalStack.h"
#include "platform/ObjectRef.h"
#include "platform/TypeRegistry.h"

class CanvasScaler;
class GameObject;

class NoInternetErrorCanvasController : public Component, public KeyHandler {
public:
    static void CreateInstance();
    /// Shows the notice when the device is offline and the player has not been told of this
    /// loss yet.
    static void CreateInstanceIfOffline();
    /// What a watcher of the connection saw: online ends the current loss.
    static void NoteConnection(bool online);
    static void StaticInitiateSelfDestruct();
    /// The live notice (the one on the modal stack), or nullptr.
    static NoInternetErrorCanvasController* instance();
    /// The player has been told of the current loss of the connection.
    static bool toldOfThisLoss;
    static void ResetStatics();

    ComponentRef<CanvasScaler> canvasScaler;
    DialogAspectFitting fitting;

    void OnCreate() override;
    void OnFrame() override;
    void OnDestroy() override;
    void ShowDialog();
    void SelfDestruct();
    void AdjustPositions();
    void HandleCanvasButtonClick(GameObject* button);
    /// The back key closes the notice, as its button does.
    bool HandleBackKey() override;

    static void Describe(TypeBuilder<NoInternetErrorCanvasController>& t);

private:
    /// The banner was up, or asked for, while the notice was: it comes back when the notice goes.
    bool bannerWasShown_ = false;
    bool traced_ = false;
    void TraceHidden();
};
