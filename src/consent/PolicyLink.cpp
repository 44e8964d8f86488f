/*
 * Opens web pages in the in-app browser and shows a local page when there is no address or the
 * browser cannot load it. OpenLink, OpenGDPRLink and OpenURL go through OpenPage, which keeps the
 * address in the shared urlToLoad; the error handler later picks the local page from it. The rate
 * link takes its own path: it records the rating in the store and uses the system browser.
 */
#include "consent/PolicyLink.h"

#include "consent/GDPRDialogController.h"
#include "consent/WebLinks.h"
#include "platform/Browser.h"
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

// Looks for part of the button's name, so "PrivacyButton" opens the policy; a name with both words
// would trigger both actions.
void PolicyLink::HandleButtonClick(GenericButton& button) {
    if (GDPRDialogController::isVisible) return;
    const std::string& name = button.name();
    if (name.find("Privacy") != std::string::npos) OpenLink();
    if (name.find("Rate") != std::string::npos) OpenRateLink();
}

void PolicyLink::OpenLink() {
    OpenPage(WebLinks::PolicyPageUrl(), "noConnection.html");
}

void PolicyLink::OpenGDPRLink() {
    OpenPage(WebLinks::AdsInfoPageUrl(), "ads.html");
}

void PolicyLink::OpenURL(const std::string& urlToOpen) {
    OpenPage(urlToOpen, LocalPageFor(urlToOpen));
}

void PolicyLink::OpenPage(const std::string& url, const char* localPage) {
    // Set before the browser is asked, because a refusal calls the error handler at once and that
    // handler reads urlToLoad, not its arguments.
    urlToLoad = url;
    if (url.empty()) {
        Log::Info("PolicyLink: no web server is configured; showing {}", localPage);
        Browser::Current().OpenLocalPage(localPage);
        return;
    }
    if (!Browser::Current().OpenInApp(url)) onBrowserFinishedLoadingWithError(url, "");
}

void PolicyLink::onBrowserFinishedLoadingWithError(const std::string&, const std::string&) {
    Browser::Current().ClearCache();
    Browser::Current().OpenLocalPage(LocalPageFor(urlToLoad));
}

void PolicyLink::OpenRateLink() {
    // Saved before the store page is looked up, so the player counts as having rated even when no
    // page is configured. RateDialogChecker reads the same key.
    Store::SetString("rate_dialog_player_has_rated", "yes");
    // The store's own address scheme means nothing on the desktop: its web page stands in.
    urlToLoad = "market://details?id=" + WebLinks::appId;
    if (WebLinks::storePage.empty()) {
        Log::Info("PolicyLink: no store page is configured for {}", urlToLoad);
        return;
    }
    Browser::Current().OpenSystem(WebLinks::storePage);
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
