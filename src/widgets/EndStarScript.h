#pragma once
// A star of the end-of-level card: shown, hidden, or popped into view with a bounce.
#include "platform/Component.h"
#include "platform/Math.h"

template <typename T>
class TypeBuilder;

class EndStarScript : public Component {
public:
    static void Describe(TypeBuilder<EndStarScript>& t);
    void OnStart() override;

    void Show();
    void Hide();
    /// Pops the star from nothing to 2.5 times its size and back, with its sound.
    void StartGlowing();
    void onGlowCompleteCallBack();
    void onGlow2CompleteCallBack() {}

    Vector3 originalScale{1};
};
