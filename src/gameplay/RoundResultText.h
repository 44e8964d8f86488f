#pragma once
// Until the in-game screen exists, the object tagged "uiControl" carries this: it hears
// "ShowFinalScoreCard", shows a plain result text, and on the next tap replays the level or
// goes on to the next one.
#include "platform/Component.h"
#include "platform/TypeRegistry.h"

class TextMesh;

class RoundResultText : public Component {
public:
    ComponentRef<TextMesh> resultText;
    bool shown = false;
    bool won = false;

    void ShowFinalScoreCard();
    void OnFrame() override;
    static void Describe(TypeBuilder<RoundResultText>& t);

private:
    double shownAtRealTime_ = 0;
};
