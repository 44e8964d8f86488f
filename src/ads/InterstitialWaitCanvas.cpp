#include "ads/InterstitialWaitCanvas.h"

#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Registration.h"
#include "platform/World.h"

namespace {
void SetLabel(const ObjectRef& label, const std::string& text) {
    if (GameObject* o = label.Get()) World::SendMessage(*o, "SetText", text);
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
    World::KeepAcrossLoads(gameObject());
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
    Log::Info("InterstitialWaitCanvas::Hide()");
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
