#include "consent/PolicyLink.h"

#include "consent/GDPRDialogController.h"
#include "consent/WebLinks.h"
#include "platform/Browser.h"
#include "platform/Connectivity.h"
#include "platform/KeyValueStore.h"
#include "platform/Log.h"
#include "platform/TypeRegistry.h"
#include "platform/World.h"
#include "widgets/GenericButton.h"

std::string PolicyLink::urlToLoad;

namespace {
// "policy" is tested first, so an address holding both words gets noConnection.html, which is also
// the answer when neither is found.
const char* LocalPageFor(const std::string& url) {
    if (url.find("policy") != std::string::npos) return "noConnection.html";
    if (url.find("ads") != std::string::npos) return "ads.html";
    return "noConnection.html";
}
}  // namespace

void PolicyLink::Describe(TypeBuilder<PolicyLink>& t) {
    t.call("OnGDPRLearnMoreClicked", &PolicyLink::OnGDPRLearnMoreClicked)
        .call("LaunchGDPRPromptDialog", &PolicyLink::LaunchGDPRPromptDialog)
        .call("NonStaticOpenGDPRLink", &PolicyLink::NonStaticOpenGDPRLink)
        .call("NonStaticOpenPrivacyPolicyLink", &PolicyLink::NonStaticOpenPrivacyPolicyLink)
        .call("NonStaticOpenRateLink", &PolicyLink::NonStaticOpenRateLink)
        .call("onAndroidBackButtonPressed", &PolicyLink::onAndroidBackButtonPressed);
}

void PolicyLink::HandleButtonClick(GenericButton& button) {
    if (GDPRDialogController::isVisible()) return;
    const std::string& name = button.name();
    if (name.find("Privacy") != std::string::npos) OpenLink();
    if (name.find("Rate") != std::string::npos) OpenRateLink();
}

void PolicyLink::OpenLink() {
    // Without a server the game's own notice is the policy, not a "no connection" page.
    OpenPage(WebLinks::PolicyPageUrl(), "privacy.html");
}

void PolicyLink::OpenGDPRLink() {
    OpenPage(WebLinks::AdsInfoPageUrl(), "ads.html");
}

void PolicyLink::OpenURL(const std::string& urlToOpen) {
    OpenPage(urlToOpen, LocalPageFor(urlToOpen));
}

void PolicyLink::OpenPage(const std::string& url, const char* localPage) {
    urlToLoad = url;
    if (url.empty()) {
        Log::Info("PolicyLink: no web server is configured; showing {}", localPage);
        Browser::Current().OpenLocalPage(localPage);
        return;
    }
    // Offline the page cannot load: the browser's load error comes at once.
    if (!Connectivity::IsOnline()) {
        onBrowserFinishedLoadingWithError(url, "no connection");
        return;
    }
    if (!Browser::Current().OpenInApp(url)) onBrowserFinishedLoadingWithError(url, "");
}

void PolicyLink::onBrowserFinishedLoadingWithError(const std::string&, const std::string&) {
    Browser::Current().ClearCache();
    Browser::Current().OpenLocalPage(LocalPageFor(urlToLoad));
}

void PolicyLink::OpenRateLink() {
    // The store's own address scheme means nothing on the desktop: its web page stands in.
    urlToLoad = "market://details?id=" + WebLinks::appId;
    // Only a store page that opened counts as the player having rated: one that could not open
    // stores nothing, so the prompt may still ask later.
    if (WebLinks::storePage.empty()) {
        Log::Warning("PolicyLink: no store page is configured for {}; nothing opened", urlToLoad);
        return;
    }
    // A page the browser refused or could not open: its own line says why.
    if (!Browser::Current().OpenSystem(WebLinks::storePage)) return;
    Store::SetString("rate_dialog_player_has_rated", "yes");
}

void PolicyLink::CloseBrowser() {
    Browser::Current().Close();
}

void PolicyLink::OnGDPRLearnMoreClicked() {
    OpenGDPRLink();
}

void PolicyLink::LaunchGDPRPromptDialog() {
    GDPRDialogController::CreateInstance(true);
}
