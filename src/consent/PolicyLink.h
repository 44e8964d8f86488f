#pragma once
// Opens the privacy policy, the ads information page and the store page. A stand-in until the
// consent layer builds it: the calls are recorded in the trace and no page opens.
#include <string>

#include "widgets/IButtonHandler.h"

class PolicyLink : public IButtonHandler {
public:
    static void Describe(TypeBuilder<PolicyLink>& t);
    void HandleButtonClick(GenericButton& button) override;

    static void OpenLink();
    static void OpenGDPRLink();
    static void OpenURL(const std::string& urlToOpen);
    static void OpenRateLink();
    static void CloseBrowser();
    void OnGDPRLearnMoreClicked();

    static std::string urlToLoad;
    static void ResetStatics() { urlToLoad.clear(); }
};
