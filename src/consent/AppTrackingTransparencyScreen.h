#pragma once
// The panel that explains, before the platform's own prompt, why the game asks to track the
// player. Only where the tracking status is still undetermined does it fetch its wording from
// the publisher's server (the template's texts stay when that fails) and show itself; its button
// asks the platform, and once the platform answers the panel goes. Elsewhere it stays hidden.
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "consent/DialogAspectFitting.h"
#include "consent/TrackingTexts.h"
#include "consent/WebTextFetch.h"
#include "platform/Component.h"
#include "platform/ModalStack.h"
#include "platform/ObjectRef.h"
#include "platform/TrackingAuthorization.h"
#include "platform/TypeRegistry.h"

class CanvasScaler;
class CanvasText;
class GameObject;

class AppTrackingTransparencyScreen : public Component, public KeyHandler {
public:
    /// Subscribers told once the platform's request has been sent.
    class RequestSentEvent {
    public:
        int Add(std::function<void()> subscriber);
        void Remove(int id);
        void Raise();

    private:
        std::vector<std::pair<int, std::function<void()>>> subscribers_;
        int nextId_ = 0;
    };

    /// The live screen, if any.
    static AppTrackingTransparencyScreen* instance;
    /// A live screen still waiting for the player or the platform's answer.
    static bool IsAskingPlayer();
    /// The last texts fetched.
    static std::string titleText, messageText, nextButtonText, secondaryText;
    static void ResetStatics();

    std::string url;  // empty: the publisher's tracking texts
    ComponentRef<CanvasText> titleTextField, messageTextField, nextButtonTextField,
        secondaryTextField;
    ComponentRef<CanvasText> titleTextFieldH, messageTextFieldH, nextButtonTextFieldH,
        secondaryTextFieldH;
    ObjectRef panel;
    /// The portrait and landscape layouts; the one that suits the screen is shown.
    ObjectRef layout, layoutH;
    ComponentRef<CanvasScaler> canvasScaler;
    DialogAspectFitting fitting;
    RequestSentEvent sentTrackingAuthorizationRequest;

    void OnCreate() override;
    void OnStart() override;
    void OnFrame() override;
    void OnDestroy() override;
    /// The back key waits for the answer: there is nothing behind the panel to go back to.
    bool HandleBackKey() override { return true; }

    /// Asks the platform; where there is no tracking authorisation it only logs a warning.
    void RequestAuthorizationTracking();
    void HandleCanvasButtonClick(GameObject* button);
    void SelfDestruct();

    static void Describe(TypeBuilder<AppTrackingTransparencyScreen>& t);

    static constexpr int kTimeoutSeconds = 2;

private:
    Routine FetchTexts();
    void OnTexts(const HttpResponse& response);
    void SetTexts(const TrackingTexts& texts);
    void Show();
    void ChooseLayout();
    void AuthorizationTrackingReceived(TrackingAuthorization::Status status);
    WebTextFetch fetch_;
    bool asking_ = false;
    bool shown_ = false;
    /// The "dialog hidden" trace line, once for each showing.
    void TraceHidden();
    bool requested_ = false;
    bool landscape_ = false;
};
