/*
 * Builds a canvas, an image and a click target under this object at start, then copies `position`
 * into the rectangle on each frame, so changing that field at run time moves or resizes the
 * button. A click comes back by method name and runs the subscribers in the order they subscribed.
 */
#include "widgets/GGUIButton.h"

#include "platform/Canvas.h"
#include "platform/CanvasButton.h"
#include "platform/CanvasImage.h"
#include "platform/CanvasScaler.h"
#include "platform/CanvasText.h"
#include "platform/GameObject.h"
#include "platform/RectTransform.h"
#include "platform/TypeRegistry.h"
#include "platform/World.h"

void GGUIButton::Describe(TypeBuilder<GGUIButton>& t) {
    t.field("texture", &GGUIButton::texture)
        .field("buttonText", &GGUIButton::buttonText)
        .field("position", &GGUIButton::position)
        .call("OnGGUIButtonClicked", &GGUIButton::OnGGUIButtonClicked);
}

void GGUIButton::OnStart() {
    GameObject& layer = World::CreateObject("GGUIButtonCanvas", &transform());
    layer.AddComponent<Canvas>()->sortingOrder = 1000;
    auto* scaler = layer.AddComponent<CanvasScaler>();
    scaler->uiScaleMode = CanvasScaleMode::ConstantPixelSize;
    GameObject& button = World::CreateObject("GGUIButton", &layer.transform());
    rect_ = button.AddComponent<RectTransform>();
    auto* image = button.AddComponent<CanvasImage>();
    // Picture or text is decided once, here; a texture set later does not replace the label.
    if (!texture.name.empty()) {
        image->sprite = texture;
    } else {
        image->tint = Color{0.18f, 0.18f, 0.22f, 0.85f};
        image->cornerRadius = 8;
        auto* label = button.AddComponent<CanvasText>();
        label->text = buttonText;
        label->wrap = false;
        label_ = label;
    }
    auto* click = button.AddComponent<CanvasButton>();
    // The message goes to this component's object, not to the created child, because the named
    // method lives here.
    click->target = &gameObject();
    click->message = "OnGGUIButtonClicked";
    Place();
}

void GGUIButton::OnFrame() {
    Place();
}

void GGUIButton::Place() {
    RectTransform* r = rect_.Get();
    if (!r) return;
    // With anchors and pivot in the bottom-left corner, the default 10, 10, 200, 80 covers x 10 to
    // 210 and y 10 to 90, and its label gets a font size of 33.6.
    r->anchorMin = r->anchorMax = r->pivot = Vector2(0, 0);
    r->anchoredPosition = Vector2(position.x, position.y);
    r->sizeDelta = Vector2(position.z, position.w);
    if (CanvasText* label = label_.Get()) label->fontSize = position.w * 0.42f;
}

// Ids start at 1 and are not reused after an unsubscribe.
int GGUIButton::SubscribeOnMouseDown(Handler handler) {
    onMouseDown_.emplace_back(nextId_, std::move(handler));
    return nextId_++;
}

void GGUIButton::UnsubscribeOnMouseDown(int id) {
    std::erase_if(onMouseDown_, [id](const auto& entry) { return entry.first == id; });
}

void GGUIButton::OnGGUIButtonClicked() {
    // A handler may unsubscribe while it runs, so the list is copied first.
    const auto handlers = onMouseDown_;
    // A handler removed during this click still runs if it was in the copy; one added waits for
    // the next click.
    for (const auto& [id, handler] : handlers) handler();
}
