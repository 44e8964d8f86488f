#pragma once
// The consent dialog: asks whether ads may be personalised, stores the answer under "GDPR_npa",
// tells the ad layer and broadcasts "OnGDPRChanged" to every object. Its texts are fetched from
// the publisher's server at each showing; the template's own texts stay when that fails.
// At most one dialog is live; it is the root component of the template "GDPRDialogController".
#include <memory>
#include <string>

#include "consent/ConsentTextFetch.h"
#include "consent/DialogAspectFitting.h"
#include "platform/Component.h"
#include "platform/ModalStack.h"
#include "platform/ObjectRef.h"
#include "platform/TypeRegistry.h"

class Animator;
class CanvasScaler;
class GDPRDialog;
class GameObject;

class GDPRDialogController : public Component, public KeyHandler {
public:
    /// Creates the dialog unless one is live.
    static void CreateInstance(bool alwaysShow);
    /// Reads the stored choice into gdprChoice; true when the player has made one.
    static bool CheckIfPlayerHasMadeChoice();
    /// Stores and broadcasts a choice made elsewhere.
    static void StaticBroadcastChoice(bool yesForPersonalization);
    static void StaticInitiateSelfDestruct();
    /// A live dialog that will still ask the player (fetching, about to show, or showing). A
    /// dialog kept hidden by the remote texts, or none at all, asks nobody.
    static bool IsAskingPlayer();

    static GDPRDialogController* instance;
    /// The dialog is on screen asking (it is on the modal stack).
    static bool isVisible();
    /// A screen asked for the banner while the dialog was live: it is asked again when it goes.
    static bool bannerAskedWhileUp;
    static std::string gdprChoice;
    static bool playerHasMadeChoice;
    static std::string titleText, text1, text2, yesText, noText;
    static void ResetStatics();

    ComponentRef<GDPRDialog> gdprDialog1;
    ComponentRef<GDPRDialog> gdprDialog2;
    ComponentRef<Animator> blackAreaAnimator;
    bool alwaysShow = false;
    std::string url;  // empty: the publisher's consent texts
    DialogAspectFitting fitting;
    ComponentRef<CanvasScaler> canvasScaler;

    void OnCreate() override;
    void OnStart() override;
    void OnFrame() override;
    void OnDestroy() override;

    void ShowDialog();
    void OnGDPRYes();
    void OnGDPRNo();
    void OnGDPR2Agree();
    void OnGDPR2Back();
    void OnLearnMoreButtonClicked();
    void BroadcastChoice();
    void InitiateSelfDestruct();
    void SelfDestruct();
    void CheckIfShouldAutoShowDialog();
    void AdjustPositions();
    /// The template's buttons, by name.
    void HandleCanvasButtonClick(GameObject* button);
    /// The back key: from the second page back to the question; the question itself has no way
    /// back (the answer is needed), so the key stops here.
    bool HandleBackKey() override;

    static void Describe(TypeBuilder<GDPRDialogController>& t);

private:
    static void StoreAndBroadcastChoice();
    /// The banner asked for while the dialog was live, asked for again now that it has gone.
    static void RestoreBanner();
    /// The "dialog hidden" trace line, once, when the dialog had shown.
    void TraceHidden();
    Routine FetchTexts();
    void OnTexts(ConsentTextFetch::Outcome outcome, const ConsentTexts& texts);
    void SetLabel(GDPRDialog* page, const char* path, const std::string& text);
    std::unique_ptr<ConsentTextFetch> fetch_;
    bool disabledByTexts_ = false;
    bool closing_ = false;
    bool tracedShown_ = false;
};
