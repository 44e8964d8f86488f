/*
 * Builds the publisher's addresses from one shared base. SetBase trims it, and an empty base makes
 * the address functions return an empty string, which PolicyLink::OpenPage answers with a local
 * page.
 */
#include "consent/WebLinks.h"

namespace {
// No server until the configuration names one: the dialogs then use their built-in texts.
const char* kDefaultBase = "";
std::string gBase = kDefaultBase;
}  // namespace

void WebLinks::SetBase(const std::string& base) {
    // Trailing slashes go because the paths appended below start with one; a base of "/" alone
    // becomes empty and so counts as no server.
    gBase = base;
    while (!gBase.empty() && gBase.back() == '/') gBase.pop_back();
}

const std::string& WebLinks::Base() {
    return gBase;
}

std::string WebLinks::ConsentTextsUrl() {
    return gBase.empty() ? std::string() : gBase + "/gdpr/cst.xml";
}

std::string WebLinks::TrackingTextsUrl() {
    return gBase.empty() ? std::string() : gBase + "/gdpr/att.xml";
}

std::string WebLinks::appId = "com.tincanalley.game";
std::string WebLinks::storePage;
std::string WebLinks::clientToken = "TinCanAlley/0.1";

namespace {
std::string LinkPage(const char* page) {
    return gBase.empty() ? std::string() : gBase + "/links/" + page + "?app=" + WebLinks::appId;
}
}  // namespace

std::string WebLinks::PolicyPageUrl() {
    return LinkPage("policy.html");
}

std::string WebLinks::AdsInfoPageUrl() {
    return LinkPage("ads.html");
}

// The defaults are written out again here, so a change to appId or clientToken above must be
// repeated.
void WebLinks::ResetStatics() {
    gBase = kDefaultBase;
    appId = "com.tincanalley.game";
    storePage.clear();
    clientToken = "TinCanAlley/0.1";
}
