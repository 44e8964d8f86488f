#include "consent/WebLinks.h"

namespace {
// No server until the configuration names one: the dialogs then use their built-in texts.
const char* kDefaultBase = "";
std::string gBase = kDefaultBase;
}  // namespace

void WebLinks::SetBase(const std::string& base) {
    gBase = base;
    while (!gBase.empty() && gBase.back() == '/') gBase.pop_back();
}

const std::string& WebLinks::Base() {
    return gBase;
}

std::string WebLinks::ConsentTextsUrl() {
    return gBase.empty() ? std::string() : gBase + "/gdpr/cst.xml";
}

void WebLinks::ResetStatics() {
    gBase = kDefaultBase;
}
