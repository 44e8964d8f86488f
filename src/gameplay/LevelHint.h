#pragma once
// On the first play of a level that brings a new idea, a one-line hint under the score card in
// the level's own colours ("Bank it off the springy board!"). The first throw takes it away.
#include <string>

#include "platform/Component.h"
#include "platform/Math.h"
#include "platform/ObjectRef.h"
#include "platform/TypeRegistry.h"

class SpriteRenderer;
class TextMesh;

class LevelHint : public Component {
public:
    std::string text;
    Color top{1, 1, 1, 1};  // the text's gradient
    Color bottom{1, 0.82f, 0.24f, 1};
    Color shadow{0.04f, 0.06f, 0.12f, 0.6f};
    float showAfter = 1.0f;  // game seconds: the score card has slid in by then
    ComponentRef<TextMesh> textMesh;
    ComponentRef<TextMesh> shadowMesh;
    /// A dark plate behind the line, so it reads over any stall's wall.
    ComponentRef<SpriteRenderer> plate;

    void OnStart() override;
    void OnFrame() override;
    void OnLateFrame() override;
    void Show();
    bool IsShown() const { return shown_; }
    static void Describe(TypeBuilder<LevelHint>& t);

private:
    void SetVisible(bool visible);
    /// Under the score card, as wide as the card lets it, never smaller than a player reads.
    void Place();
    bool shown_ = false;
    bool gone_ = false;
    int placedFor_[2] = {0, 0};  // the screen size of the last placing
};
