/*
 * Runs one consent question from creation to removal, with the live dialog held in a static
 * pointer and the answer in statics that outlive it. CreateInstance builds it from the template,
 * OnStart fetches the texts, and their outcome leads to a delayed ShowDialog, to quiet removal, or
 * to a dialog that stays hidden. Yes stores the answer at once, while No leads to a second page
 * whose Agree stores it. Both then leave the modal stack, let the backdrop fade and end in
 * SelfDestruct, which clears the pointer before any postponed banner request is sent again.
 */
#include "consent/GDPRDialogController.h"

#include "ads/AdMobController.h"
#include "consent/GDPRDialog.h"
#include "consent/WebLinks.h"
#include "platform/Animator.h"
#include "platform/Canvas.h"
#include "platform/CanvasScaler.h"
#include "platform/CanvasText.h"
#include "platform/GameObject.h"
#include "platform/KeyValueStore.h"
#include "platform/Log.h"
#include "platform/Trace.h"
#include "platform/Transform.h"
#include "platform/World.h"

namespace {
constexpr const char* kChoiceKey = "GDPR_npa";
constexpr float kShowDelaySeconds = 0.5f;
// Time for the backdrop to fade between InitiateSelfDestruct and SelfDestruct; the dialog object
// stays alive during it.
constexpr float kCloseDelaySeconds = 1.0f;
// How the dialog names itself in the trace.
constexpr const char* kDialogName = "GDPRDialogController";

// Gives nullptr both for a missing path and for an object without a GDPRDialog, so callers test
// the result before using it.
GDPRDialog* FindPage(Transform& root, const char* path) {
    Transform* t = root.Find(path);
    return t ? t->gameObject().GetComponent<GDPRDialog>() : nullptr;
}
}  // namespace

GDPRDialogController* GDPRDialogController::instance = nullptr;
bool GDPRDialogController::bannerAskedWhileUp = false;
// "-1" stands for no answer yet; the answers themselves are "pa" (yes to personalised ads) and
// "npa" (no).
std::string GDPRDialogController::gdprChoice = "-1";
bool GDPRDialogController::playerHasMadeChoice = false;
std::string GDPRDialogController::titleText;
std::string GDPRDialogController::text1;
std::string GDPRDialogController::text2;
std::string GDPRDialogController::yesText;
std::string GDPRDialogController::noText;

// Puts the statics back to their starting values. It forgets a live dialog without destroying it
// and leaves the stored answer alone.
void GDPRDialogController::ResetStatics() {
    instance = nullptr;
    bannerAskedWhileUp = false;
    gdprChoice = "-1";
    playerHasMadeChoice = false;
    titleText.clear();
    text1.clear();
    text2.clear();
    yesText.clear();
    noText.clear();
}

// Does nothing while another dialog is live, even if that one was made with a different
// alwaysShow. An instance built from a template without the controller is destroyed again, so no
// ownerless dialog stays in the world.
void GDPRDialogController::CreateInstance(bool alwaysShow) {
    Log::Info("GDPRDialogController::CreateInstance alwaysShow {}", alwaysShow);
    if (instance) return;
    const GameObject* tmpl = World::Template("GDPRDialogController");
    if (!tmpl) return;
    GameObject* dialog = World::Instantiate(*tmpl);
    auto* controller = dialog ? dialog->GetComponent<GDPRDialogController>() : nullptr;
    if (!controller) {
        Log::Error("GDPRDialogController: the template has no GDPRDialogController");
        if (dialog) World::DestroyImmediate(dialog);
        return;
    }
    instance = controller;
    controller->fitting.lastScreenWidth = 0;
    controller->fitting.lastScreenHeight = 0;
    // Setting this after Instantiate is early enough: CheckIfShouldAutoShowDialog reads it once
    // the texts have settled, at a later frame.
    controller->alwaysShow = alwaysShow;
}

// A missing key reads as "-1" and gives false; a stored "npa" gives true, since a refusal is an
// answer too.
bool GDPRDialogController::CheckIfPlayerHasMadeChoice() {
    gdprChoice = Store::GetString(kChoiceKey, "-1");
    playerHasMadeChoice = gdprChoice != "-1";
    return playerHasMadeChoice;
}

// Looks at the modal stack and not at instance, so a dialog still fetching or waiting out its show
// delay does not count as visible.
bool GDPRDialogController::isVisible() {
    for (GameObject* dialog : ModalStack::Dialogs())
        if (dialog->GetComponent<GDPRDialogController>()) return true;
    return false;
}

// The pointer alone is not enough: it stays set for a dialog disabled by its texts and during the
// second in which an answered one fades.
bool GDPRDialogController::IsAskingPlayer() {
    return instance && !instance->disabledByTexts_ && !instance->closing_;
}

// References already filled in are kept; the paths serve the empty ones. Both pages start hidden,
// so no question appears before ShowDialog.
void GDPRDialogController::OnCreate() {
    CheckIfPlayerHasMadeChoice();
    if (!gdprDialog1) gdprDialog1 = FindPage(transform(), "GDPR/GDPRDialog1");
    if (!gdprDialog2) gdprDialog2 = FindPage(transform(), "GDPR/GDPRDialog2");
    if (GDPRDialog* p = gdprDialog1.Get()) p->Hide();
    if (GDPRDialog* p = gdprDialog2.Get()) p->Hide();
    if (!blackAreaAnimator)
        if (Transform* black = transform().Find("BlackArea"))
            blackAreaAnimator = black->gameObject().GetComponent<Animator>();
    if (!canvasScaler) canvasScaler = GetComponent<CanvasScaler>();
}

void GDPRDialogController::OnStart() {
    StartRoutine(FetchTexts());
}

// A url set on the component wins over the configured one. With neither, the routine still waits a
// frame before deciding, so that path is never quicker than CreateInstance setting alwaysShow.
Routine GDPRDialogController::FetchTexts() {
    const std::string from = url.empty() ? WebLinks::ConsentTextsUrl() : url;
    if (from.empty()) {
        co_await NextFrame();
        Log::Info("GDPRDialogController: no web server is configured; keeping the built-in texts");
        CheckIfShouldAutoShowDialog();
        co_return;
    }
    // The answer comes at a later frame (at most the time-out); the routine marks the wait.
    fetch_ = std::make_unique<ConsentTextFetch>();
    // The callback holds this, so OnDestroy stops a fetch that is still under way.
    fetch_->Start(from,
                  [this](ConsentTextFetch::Outcome o, const ConsentTexts& t) { OnTexts(o, t); });
    while (fetch_->running()) co_await NextFrame();
}

// A failed fetch leaves the labels as they are and still goes on to the question; Disabled fills
// them in but stops before it.
void GDPRDialogController::OnTexts(ConsentTextFetch::Outcome outcome, const ConsentTexts& texts) {
    if (outcome != ConsentTextFetch::Outcome::Failed) {
        titleText = texts.titleText;
        text1 = texts.text1;
        text2 = texts.text2;
        yesText = texts.yesText;
        noText = texts.noText;
        SetLabel(gdprDialog1.Get(), "TitleText", titleText);
        SetLabel(gdprDialog1.Get(), "Text", text1);
        SetLabel(gdprDialog1.Get(), "YesButton/Text", yesText);
        SetLabel(gdprDialog1.Get(), "NoButton/Text", noText);
        SetLabel(gdprDialog2.Get(), "Text", text2);
    }
    if (outcome == ConsentTextFetch::Outcome::Disabled) {
        disabledByTexts_ = true;  // stays hidden and alive, as the publisher asked
        return;
    }
    CheckIfShouldAutoShowDialog();
}

// A missing page, path or text component is skipped silently, so a template may lack any of these
// labels.
void GDPRDialogController::SetLabel(GDPRDialog* page, const char* path, const std::string& text) {
    Transform* t = page ? page->transform().Find(path) : nullptr;
    if (auto* label = t ? t->gameObject().GetComponent<CanvasText>() : nullptr)
        label->SetText(text);
}

// The flag is read now, not at creation: an answer given through StaticBroadcastChoice during the
// fetch also removes the dialog unseen, unless alwaysShow is set.
void GDPRDialogController::CheckIfShouldAutoShowDialog() {
    if (!playerHasMadeChoice || alwaysShow)
        Invoke("ShowDialog", kShowDelaySeconds);
    else
        SelfDestruct();
}

void GDPRDialogController::ShowDialog() {
    if (Animator* a = blackAreaAnimator.Get()) a->SetTrigger("Running");
    if (Transform* black = transform().Find("BlackArea")) black->gameObject().SetActive(true);
    if (GDPRDialog* p = gdprDialog1.Get()) p->Show();
    // The flag keeps a repeated ShowDialog from writing a second line, and tells TraceHidden that
    // there is a showing to close.
    if (!tracedShown_) Trace::Event("dialog shown", {{"dialog", std::string(kDialogName)}});
    tracedShown_ = true;
    // An answer the player should see before giving: the first key only shows the focus.
    ModalOptions front;
    front.firstKeyShowsFocus = true;
    if (const auto* canvas = GetComponent<Canvas>()) front.drawOrder = canvas->sortingOrder;
    ModalStack::Push(gameObject(), this, front);
}

void GDPRDialogController::TraceHidden() {
    if (tracedShown_) Trace::Event("dialog hidden", {{"dialog", std::string(kDialogName)}});
    tracedShown_ = false;
}

void GDPRDialogController::OnGDPRYes() {
    gdprChoice = "pa";
    if (GDPRDialog* p = gdprDialog1.Get()) p->Hide();
    BroadcastChoice();
    InitiateSelfDestruct();
}

// Changes the answer in memory only. The store and the ad layer hear of it when OnGDPR2Agree runs,
// so quitting on the second page leaves the stored value untouched.
void GDPRDialogController::OnGDPRNo() {
    gdprChoice = "npa";
    if (GDPRDialog* p = gdprDialog1.Get()) p->Hide();
    if (GDPRDialog* p = gdprDialog2.Get()) p->Show();
}

// Sends whatever gdprChoice holds, which is the "npa" set by OnGDPRNo on the way to this page.
void GDPRDialogController::OnGDPR2Agree() {
    if (GDPRDialog* p = gdprDialog2.Get()) p->Hide();
    BroadcastChoice();
    InitiateSelfDestruct();
}

void GDPRDialogController::OnGDPR2Back() {
    if (GDPRDialog* p = gdprDialog1.Get()) p->Show();
    if (GDPRDialog* p = gdprDialog2.Get()) p->Hide();
}

// Sent by name, so the dialog needs no tie to the receiver; PolicyLink takes it and opens the ads
// page. The question stays up meanwhile.
void GDPRDialogController::OnLearnMoreButtonClicked() {
    World::Broadcast("OnGDPRLearnMoreClicked");
}

void GDPRDialogController::BroadcastChoice() {
    StoreAndBroadcastChoice();
}

// Needs no live dialog and does not close one; StaticInitiateSelfDestruct does that.
void GDPRDialogController::StaticBroadcastChoice(bool yesForPersonalization) {
    gdprChoice = yesForPersonalization ? "pa" : "npa";
    StoreAndBroadcastChoice();
}

// The broadcast comes last, so objects reacting to it find the store, the ad layer and
// playerHasMadeChoice already updated.
void GDPRDialogController::StoreAndBroadcastChoice() {
    Log::Info("GDPRDialogController: the answer \"{}\" is stored", gdprChoice);
    Store::SetString(kChoiceKey, gdprChoice);
    AdMobController::SetConsent(gdprChoice);
    playerHasMadeChoice = true;
    // Ads loaded under the old answer must not be shown under the new one.
    AdMobController::DisposeAllAds();
    World::Broadcast("OnGDPRChanged", MessageArg(gdprChoice));
}

void GDPRDialogController::InitiateSelfDestruct() {
    closing_ = true;
    // Answered: only the backdrop fades out, and what is behind has the keys again.
    ModalStack::Remove(gameObject());
    if (Animator* a = blackAreaAnimator.Get()) a->SetBool("Running", false);
    // The buttons are gone with their pages; the dimmed backdrop stays until the dialog goes.
    CancelInvoke("SelfDestruct");
    Invoke("SelfDestruct", kCloseDelaySeconds);
}

void GDPRDialogController::StaticInitiateSelfDestruct() {
    if (instance) instance->InitiateSelfDestruct();
}

// Also reached without InitiateSelfDestruct, when no question is needed, so it leaves the stack
// and sets closing_ itself. The pointer must be cleared before RestoreBanner, which does nothing
// while a dialog is live.
void GDPRDialogController::SelfDestruct() {
    if (instance == this) instance = nullptr;
    ModalStack::Remove(gameObject());
    TraceHidden();
    closing_ = true;
    World::Destroy(&gameObject());
    RestoreBanner();
}

void GDPRDialogController::RestoreBanner() {
    if (!bannerAskedWhileUp || instance) return;
    // Cleared before the broadcast, so a request noted by a receiver is not wiped afterwards.
    bannerAskedWhileUp = false;
    World::Broadcast("CallShowBannerAd");
}

// After SelfDestruct the pointer is already clear and the banner request dealt with, so the last
// block serves a dialog destroyed some other way.
void GDPRDialogController::OnDestroy() {
    if (fetch_) fetch_->Stop();
    TraceHidden();
    if (instance == this) {
        instance = nullptr;
        // Gone with its scene: the next screen asks for its own banner.
        bannerAskedWhileUp = false;
    }
}

void GDPRDialogController::OnFrame() {
    fitting.Step(canvasScaler.Get());
}

void GDPRDialogController::AdjustPositions() {
    fitting.AdjustPositions(canvasScaler.Get());
}

// Returns true even when it does nothing, as on the first page or while closing, so the key goes
// no further.
bool GDPRDialogController::HandleBackKey() {
    GDPRDialog* second = gdprDialog2.Get();
    if (second && second->gameObject().activeInHierarchy() && !closing_) OnGDPR2Back();
    return true;
}

// Names must match the template's exactly; a button with another name is ignored.
void GDPRDialogController::HandleCanvasButtonClick(GameObject* button) {
    if (!button) return;
    const std::string& name = button->name();
    if (name == "YesButton")
        OnGDPRYes();
    else if (name == "NoButton")
        OnGDPRNo();
    else if (name == "AgreeButton")
        OnGDPR2Agree();
    else if (name == "BackButton")
        OnGDPR2Back();
    else if (name == "LearnMoreButton")
        OnLearnMoreButtonClicked();
}

// Invoke is given "ShowDialog" and "SelfDestruct" as strings, so these names must change together
// with those calls.
void GDPRDialogController::Describe(TypeBuilder<GDPRDialogController>& t) {
    t.field("gdprDialog1", &GDPRDialogController::gdprDialog1)
        .field("gdprDialog2", &GDPRDialogController::gdprDialog2)
        .field("blackAreaAnimator", &GDPRDialogController::blackAreaAnimator)
        .field("alwaysShow", &GDPRDialogController::alwaysShow)
        .field("url", &GDPRDialogController::url)
        .call("ShowDialog", &GDPRDialogController::ShowDialog)
        .call("SelfDestruct", &GDPRDialogController::SelfDestruct)
        .call("OnGDPRYes", &GDPRDialogController::OnGDPRYes)
        .call("OnGDPRNo", &GDPRDialogController::OnGDPRNo)
        .call("OnGDPR2Agree", &GDPRDialogController::OnGDPR2Agree)
        .call("OnGDPR2Back", &GDPRDialogController::OnGDPR2Back)
        .call("OnLearnMoreButtonClicked", &GDPRDialogController::OnLearnMoreButtonClicked)
        .call("HandleCanvasButtonClick", &GDPRDialogController::HandleCanvasButtonClick);
}
