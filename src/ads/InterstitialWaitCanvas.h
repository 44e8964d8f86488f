#pragma once
// The full-screen "Please wait" overlay a screen puts up for a moment before an interstitial.
// One live instance survives scene loads; a copy in a later scene removes itself. The labels are
// objects carrying a text kind that takes "SetText" (a plain and a rich-text label each).
#include <string>

#include "platform/Component.h"
#include "platform/ObjectRef.h"

template <typename T>
class TypeBuilder;

class InterstitialWaitCanvas : public Component {
public:
    static void Describe(TypeBuilder<InterstitialWaitCanvas>& t);
    void OnCreate() override;
    void OnDestroy() override;

    void Show();
    void Hide();
    void ShowPanel();
    void HidePanel();
    void SetMessage(const std::string& myText);
    void SetWaitMessage(const std::string& myText);

    static inline InterstitialWaitCanvas* _instance = nullptr;
    ObjectRef panel;
    ObjectRef messageTextField;
    ObjectRef waitMessageTextField;
    ObjectRef messageTextFieldTMP;
    ObjectRef waitMessageTextFieldTMP;

    static void ResetStatics() { _instance = nullptr; }
};
