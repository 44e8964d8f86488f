#include "ads/InterstitialWaitCanvas.h"

#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Registration.h"
#include "platform/World.h"

namespace {
constexpr OpName kSetText("SetText");

void SetLabel(const ObjectRef& label, const std::string& text) {
    GameObject* o = label.Get();
    if (!o) return;
    // The labels sit in the hidden panel, and a message skips hidden objects: the texts must be
    // in place before the overlay shows, so each text kind is called directly.
    for (const auto& c : o->components())
        if (c->type() && c->type()->FindOperation(kSetText.hash)) World::Call(*c, kSetText, text);
}
}  // namespace

void InterstitialWaitCanvas::Describe(TypeBuilder<InterstitialWaitCanvas>& t) {
    t.field("panel", &InterstitialWaitCanvas::panel)
        .field("messageTextField", &InterstitialWaitCanvas::messageTextField)
        .field("waitMessageTextField", &InterstitialWaitCanvas::waitMessageTextField)
        .field("messageTextFieldTMP", &InterstitialWaitCanvas::messageTextFieldTMP)
        .field("waitMessageTextFieldTMP", &InterstitialWaitCanvas::waitMessageTextFieldTMP)
        .call("Show", &InterstitialWaitCanvas::Show)
        .call("Hide", &InterstitialWaitCanvas::Hide)
        .call("SetMessage", &InterstitialWaitCanvas::SetMessage)
        .call("SetWaitMessage", &InterstitialWaitCanvas::SetWaitMessage);
}

void InterstitialWaitCanvas::OnCreate() {
    if (_instance && _instance != this) {
        World::Destroy(&gameObject());
        return;
    }
    _instance = this;
    HidePanel();
    // Under the ad controller's object it is kept with its parent; on its own it keeps itself.
    if (!transform().parent()) World::KeepAcrossLoads(gameObject());
}

void InterstitialWaitCanvas::OnDestroy() {
    if (_instance == this) _instance = nullptr;
}

void InterstitialWaitCanvas::Show() {
    Log::Info("InterstitialWaitCanvas::Show()");
    gameObject().SetActive(true);
    ShowPanel();
}

void InterstitialWaitCanvas::Hide() {
    // The ad controller hides the overlay before every request, shown or not: only taking it off
    // the screen is worth a developer's attention.
    bool shown = gameObject().activeSelf() || (panel.Get() && panel.Get()->activeSelf());
    Log::Write(shown ? LogLevel::Info : LogLevel::Debug, "InterstitialWaitCanvas::Hide()");
    gameObject().SetActive(false);
    HidePanel();
}

void InterstitialWaitCanvas::ShowPanel() {
    if (GameObject* p = panel.Get()) p->SetActive(true);
}

void InterstitialWaitCanvas::HidePanel() {
    if (GameObject* p = panel.Get()) p->SetActive(false);
}

void InterstitialWaitCanvas::SetMessage(const std::string& myText) {
    SetLabel(messageTextField, myText);
    SetLabel(messageTextFieldTMP, myText);
}

void InterstitialWaitCanvas::SetWaitMessage(const std::string& myText) {
    SetLabel(waitMessageTextField, myText);
    SetLabel(waitMessageTextFieldTMP, myText);
}
