#pragma once
// Keeps a text inside a width: a line longer than `maxWidth` (local units of the text's object)
// is drawn at a smaller character size, never below `minCharacterSize`; a shorter one keeps the
// size the scene gave it. Texts whose words come from the game (a star line, a score) stay on
// their panel whatever they say.
#include <string>

#include "platform/Component.h"
#include "platform/TypeRegistry.h"

class TextMesh;

class FitTextToWidth : public Component {
public:
    float maxWidth = 1.0f;
    float minCharacterSize = 0.0f;

    void OnStart() override;
    void OnLateFrame() override;
    /// Fits the text now (also by name).
    void Fit();
    /// Once, for a text set once: lowers its character size so it is at most maxWidth wide.
    static void Shrink(TextMesh& text, float maxWidth);

    static void Describe(TypeBuilder<FitTextToWidth>& t);

private:
    float sceneSize_ = 0;
    float fittedWidth_ = -1;
    std::string fittedText_;
    bool started_ = false;
};
