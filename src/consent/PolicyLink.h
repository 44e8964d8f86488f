#pragma once
// Opens the privacy policy, the ads information page and the store page, and takes the consent
// dialog's learn-more request. Pages that cannot be loaded fall back to the game's own pages.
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
    void LaunchGDPRPromptDialog();
    void NonStaticOpenGDPRLink() { OpenGDPRLink(); }
    void NonStaticOpenPrivacyPolicyLink() { OpenLink(); }
    void NonStaticOpenRateLink() { OpenRateLink(); }
    /// The in-app browser could not load urlToLoad: shows the matching local page.
    static void onBrowserFinishedLoadingWithError(const std::string& url, const std::string& error);
    void onAndroidBackButtonPressed() { CloseBrowser(); }

    static std::string urlToLoad;

private:
    static void OpenPage(const std::string& url, const char* localPage);

public:
    static void ResetStatics() { urlToLoad.clear(); }
};
