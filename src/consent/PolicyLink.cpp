#include "consent/PolicyLink.h"

#include "consent/ConsentCallRecord.h"
#include "platform/TypeRegistry.h"

std::string PolicyLink::urlToLoad;

void PolicyLink::Describe(TypeBuilder<PolicyLink>& t) {
    t.call("OnGDPRLearnMoreClicked", &PolicyLink::OnGDPRLearnMoreClicked);
}

void PolicyLink::HandleButtonClick(GenericButton&) {
    RecordConsentCall("PolicyLink.HandleButtonClick");
}
void PolicyLink::OpenLink() {
    RecordConsentCall("PolicyLink.OpenLink");
}
void PolicyLink::OpenGDPRLink() {
    RecordConsentCall("PolicyLink.OpenGDPRLink");
}
void PolicyLink::OpenURL(const std::string& urlToOpen) {
    RecordConsentCall("PolicyLink.OpenURL");
    urlToLoad = urlToOpen;
}
void PolicyLink::OpenRateLink() {
    RecordConsentCall("PolicyLink.OpenRateLink");
}
void PolicyLink::CloseBrowser() {
    RecordConsentCall("PolicyLink.CloseBrowser");
}
void PolicyLink::OnGDPRLearnMoreClicked() {
    OpenGDPRLink();
}
