/*
 * Takes one explainer panel from hidden to answered. OnStart leaves it hidden once tracking is
 * determined; otherwise a routine fetches the texts or falls back to the built-in ones, and both
 * paths end in Show. The button leads to the platform's request, whose callback hides the panel
 * and destroys the object. asking_ spans the time from the fetch to the answer, shown_ pairs the
 * two trace lines, and requested_ holds the screen to one accepted request.
 */
#include "consent/AppTrackingTransparencyScreen.h"

#include "consent/WebLinks.h"
#include "display/Util.h"
#include "platform/Canvas.h"
#include "platform/CanvasScaler.h"
#include "platform/CanvasText.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Screen.h"
#include "platform/Trace.h"
#include "platform/World.h"

AppTrackingTransparencyScreen* AppTrackingTransparencyScreen::instance = nullptr;
std::string AppTrackingTransparencyScreen::titleText;
std::string AppTrackingTransparencyScreen::messageText;
std::string AppTrackingTransparencyScreen::nextButtonText;
std::string AppTrackingTransparencyScreen::secondaryText;

void AppTrackingTransparencyScreen::ResetStatics() {
    instance = nullptr;
    titleText.clear();
    messageText.clear();
    nextButtonText.clear();
    secondaryText.clear();
}

// Ids start at 1, because the counter grows before it is used, so 0 is never handed out.
int AppTrackingTransparencyScreen::RequestSentEvent::Add(std::function<void()> subscriber) {
    subscribers_.emplace_back(++nextId_, std::move(subscriber));
    return nextId_;
}

void AppTrackingTransparencyScreen::RequestSentEvent::Remove(int id) {
    std::erase_if(subscribers_, [id](const auto& s) { return s.first == id; });
}

// Calls a copy of the list: a subscriber removed during the round is still called in it, and one
// added waits for the next.
void AppTrackingTransparencyScreen::RequestSentEvent::Raise() {
    // A subscriber may leave while being told.
    const auto told = subscribers_;
    for (const auto& [id, subscriber] : told)
        if (subscriber) subscriber();
}

// Already true while the texts are being fetched, before the panel can be seen.
bool AppTrackingTransparencyScreen::IsAskingPlayer() {
    return instance && instance->asking_;
}

void AppTrackingTransparencyScreen::OnCreate() {
    Log::Info("AppTrackingTransparencyScreen: created");
    // The first screen keeps the slot; a later one runs without being the instance.
    if (!instance) instance = this;
    if (!canvasScaler) canvasScaler = GetComponent<CanvasScaler>();
    // Hidden until the texts are settled, so the wording does not change in front of the player.
    if (GameObject* p = panel.Get()) p->SetActive(false);
}

void AppTrackingTransparencyScreen::OnStart() {
    if (Util::HasTrackingBeenDetermined()) return;
    asking_ = true;
    StartRoutine(FetchTexts());
}

Routine AppTrackingTransparencyScreen::FetchTexts() {
    const std::string from = url.empty() ? WebLinks::TrackingTextsUrl() : url;
    if (from.empty()) {
        co_await NextFrame();
        Log::Info(
            "AppTrackingTransparencyScreen: no web server is configured; keeping the built-in "
            "texts");
        Show();
        co_return;
    }
    // The callback holds a bare this, which is why OnDestroy must stop the fetch.
    fetch_.Start(from, kTimeoutSeconds, [this](const HttpResponse& r) { OnTexts(r); });
    while (fetch_.running()) co_await NextFrame();
}

// Each branch falls through to Show, so a failed fetch or a refused document costs only the new
// wording, not the panel.
void AppTrackingTransparencyScreen::OnTexts(const HttpResponse& response) {
    std::string why;
    TrackingTexts texts;
    if (response.result != HttpResponse::Result::Ok)
        Log::Warning(
            "AppTrackingTransparencyScreen::GetText() error {}; keeping the built-in texts",
            response.error);
    else if (!ReadTrackingTexts(response.body, texts, why))
        Log::Warning("AppTrackingTransparencyScreen::GetText() EXCEPTION {}", why);
    else
        SetTexts(texts);
    Show();
}

void AppTrackingTransparencyScreen::SetTexts(const TrackingTexts& texts) {
    titleText = texts.titleText;
    messageText = texts.messageText;
    nextButtonText = texts.nextButtonText;
    secondaryText = texts.secondaryText;
    // Fills the portrait and landscape labels together, so turning the screen later only has to
    // switch layouts. An unset label is skipped.
    const std::pair<ComponentRef<CanvasText>*, const std::string*> labels[] = {
        {&titleTextField, &titleText},           {&titleTextFieldH, &titleText},
        {&messageTextField, &messageText},       {&messageTextFieldH, &messageText},
        {&nextButtonTextField, &nextButtonText}, {&nextButtonTextFieldH, &nextButtonText},
        {&secondaryTextField, &secondaryText},   {&secondaryTextFieldH, &secondaryText},
    };
    for (const auto& [label, text] : labels)
        if (CanvasText* t = label->Get()) t->SetText(*text);
}

void AppTrackingTransparencyScreen::Show() {
    // The layout is picked before the panel is activated, so it appears in the right orientation.
    ChooseLayout();
    if (GameObject* p = panel.Get()) p->SetActive(true);
    shown_ = true;
    ModalOptions front;
    // Passes on the canvas's own sorting order; without a canvas the default draw order stays.
    if (const auto* canvas = GetComponent<Canvas>()) front.drawOrder = canvas->sortingOrder;
    ModalStack::Push(gameObject(), this, front);
    Trace::Event("dialog shown", {{"dialog", gameObject().name()}});
}

// Reached from both the answer and OnDestroy; clearing shown_ keeps the second call silent, as it
// does for a panel that was never shown.
void AppTrackingTransparencyScreen::TraceHidden() {
    if (!shown_) return;
    shown_ = false;
    Trace::Event("dialog hidden", {{"dialog", gameObject().name()}});
}

void AppTrackingTransparencyScreen::ChooseLayout() {
    // The comparison is strict, so a square screen, say 1000 by 1000, gets the portrait layout.
    landscape_ = Screen::width() > Screen::height();
    if (GameObject* l = layout.Get()) l->SetActive(!landscape_);
    if (GameObject* l = layoutH.Get()) l->SetActive(landscape_);
}

void AppTrackingTransparencyScreen::OnFrame() {
    fitting.Step(canvasScaler.Get());
    // Switches the layouts only in the frame where the orientation flips, not on each one.
    if ((Screen::width() > Screen::height()) != landscape_) ChooseLayout();
}

void AppTrackingTransparencyScreen::RequestAuthorizationTracking() {
    TrackingAuthorization& platform = TrackingAuthorization::Current();
    if (platform.status() == TrackingAuthorization::Status::NotApplicable) {
        Log::Warning(
            "AppTrackingTransparencyScreen: the tracking-authorisation dialog exists only on iOS");
        return;
    }
    if (requested_) return;  // one prompt: a second tap while it is up asks nothing more
    // The answer may come after this screen has gone.
    ComponentRef<AppTrackingTransparencyScreen> self(this);
    if (!platform.Request([self](TrackingAuthorization::Status status) {
            if (AppTrackingTransparencyScreen* screen = self.Get())
                screen->AuthorizationTrackingReceived(status);
        }))
        return;
    // Set only once the platform has accepted the request, so after a refusal another tap can try
    // again.
    requested_ = true;
    sentTrackingAuthorizationRequest.Raise();
}

// The status is only logged: a denial closes the panel just as a grant does.
void AppTrackingTransparencyScreen::AuthorizationTrackingReceived(
    TrackingAuthorization::Status status) {
    Log::Info("Tracking status received: {}", static_cast<int>(status));
    asking_ = false;
    if (GameObject* p = panel.Get()) p->SetActive(false);
    TraceHidden();
    ModalStack::Remove(gameObject());
    SelfDestruct();
}

// Also callable by name, so it clears the slot, the modal entry and asking_ itself instead of
// relying on the answer path. On a direct call the "dialog hidden" line comes from OnDestroy.
void AppTrackingTransparencyScreen::SelfDestruct() {
    if (instance == this) instance = nullptr;
    ModalStack::Remove(gameObject());
    asking_ = false;
    World::Destroy(&gameObject());
}

void AppTrackingTransparencyScreen::OnDestroy() {
    fetch_.Stop();
    TraceHidden();
    if (instance == this) instance = nullptr;
}

// The button is matched by its object name, so renaming it in the template would leave the panel
// without a working button.
void AppTrackingTransparencyScreen::HandleCanvasButtonClick(GameObject* button) {
    if (button && button->name() == "NextButton") RequestAuthorizationTracking();
}

// canvasScaler is not among these fields; OnCreate looks it up on the same object.
void AppTrackingTransparencyScreen::Describe(TypeBuilder<AppTrackingTransparencyScreen>& t) {
    t.field("url", &AppTrackingTransparencyScreen::url)
        .field("titleTextField", &AppTrackingTransparencyScreen::titleTextField)
        .field("messageTextField", &AppTrackingTransparencyScreen::messageTextField)
        .field("nextButtonTextField", &AppTrackingTransparencyScreen::nextButtonTextField)
        .field("secondaryTextField", &AppTrackingTransparencyScreen::secondaryTextField)
        .field("titleTextFieldH", &AppTrackingTransparencyScreen::titleTextFieldH)
        .field("messageTextFieldH", &AppTrackingTransparencyScreen::messageTextFieldH)
        .field("nextButtonTextFieldH", &AppTrackingTransparencyScreen::nextButtonTextFieldH)
        .field("secondaryTextFieldH", &AppTrackingTransparencyScreen::secondaryTextFieldH)
        .field("panel", &AppTrackingTransparencyScreen::panel)
        .field("layout", &AppTrackingTransparencyScreen::layout)
        .field("layoutH", &AppTrackingTransparencyScreen::layoutH)
        .call("RequestAuthorizationTracking",
              &AppTrackingTransparencyScreen::RequestAuthorizationTracking)
        .call("SelfDestruct", &AppTrackingTransparencyScreen::SelfDestruct)
        .call("HandleCanvasButtonClick", &AppTrackingTransparencyScreen::HandleCanvasButtonClick);
}
