#pragma once
// A button placed straight on the screen's pixels (a debug or tool button, no scene art needed):
// it shows its texture, or its text when it has none, inside `position` and tells its
// subscribers when clicked. Drawn on a canvas of its own above every other.
#include <functional>
#include <string>
#include <vector>

#include "platform/Component.h"
#include "platform/Math.h"
#include "platform/ObjectRef.h"
#include "platform/TextureAsset.h"

template <typename T>
class TypeBuilder;
class CanvasText;
class RectTransform;

class GGUIButton : public Component {
public:
    static void Describe(TypeBuilder<GGUIButton>& t);
    void OnStart() override;
    void OnFrame() override;

    using Handler = std::function<void()>;
    /// Returns an id for Unsubscribe.
    int SubscribeOnMouseDown(Handler handler);
    void UnsubscribeOnMouseDown(int id);
    /// Raises OnMouseDownDelegate; the canvas button calls it by name when clicked.
    void OnGGUIButtonClicked();

    TextureAsset texture;
    std::string buttonText = "ButtonText";
    /// x, y, width, height in pixels, origin bottom-left.
    Vector4 position{10, 10, 200, 80};

private:
    void Place();
    std::vector<std::pair<int, Handler>> onMouseDown_;
    int nextId_ = 1;
    ComponentRef<RectTransform> rect_;
    ComponentRef<CanvasText> label_;
};
