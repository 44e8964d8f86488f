#include "consent/WebLinks.h"

namespace {
// The shipped address; content/config/web.json says the same and normally wins.
const char* kDefaultBase = "https://tincan-alley.example";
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
    return gBase + "/gdpr/cst.xml";
}

void WebLinks::ResetStatics() {
    gBase = kDefaultBase;
}
