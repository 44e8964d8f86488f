#include "platform/CanvasKeyFocus.h"

#include <algorithm>
#include <vector>

#include "platform/Canvas.h"
#include "platform/CanvasButton.h"
#include "platform/CanvasImage.h"
#include "platform/GameObject.h"
#include "platform/Input.h"
#include "platform/RectTransform.h"
#include "platform/Registration.h"
#include "platform/Time.h"
#include "platform/Transform.h"

namespace {
// Enabled holders in the order they came up.
std::vector<CanvasKeyFocus*> gLive;
std::int64_t gKeyTakenAt = -1;

// Seen from across the room on a TV: a gold glow and a slightly larger button.
const Color kGlow{1.0f, 0.79f, 0.24f, 0.95f};
constexpr float kGlowSoftness = 18;
constexpr float kFocusScale = 1.06f;

bool Shown(const CanvasButton& b) {
    return b.enabled() && b.interactable && b.gameObject().activeInHierarchy();
}

void CollectShown(const Transform& t, std::vector<GameObject*>& out) {
    if (!t.gameObject().activeInHierarchy()) return;
    if (const auto* b = t.gameObject().GetComponent<CanvasButton>(); b && Shown(*b))
        out.push_back(&t.gameObject());
    for (const Transform* child : t.children()) CollectShown(*child, out);
}

// Reading order on the screen, so a dialog's buttons need no neighbour lists.
std::vector<GameObject*> ShownButtons(const Transform& root) {
    std::vector<GameObject*> out;
    CollectShown(root, out);
    auto centre = [](const GameObject* o) {
        const auto* rt = o->GetComponent<RectTransform>();
        const Rect r = rt ? rt->screenRect() : Rect{};
        return Vector2(r.x + r.width * 0.5f, r.y + r.height * 0.5f);
    };
    std::stable_sort(out.begin(), out.end(), [&](const GameObject* a, const GameObject* b) {
        const Vector2 ca = centre(a), cb = centre(b);
        if (ca.y != cb.y) return ca.y > cb.y;  // screen y grows upwards
        return ca.x < cb.x;
    });
    return out;
}

bool ConfirmPressed() {
    return Input::GetKeyDown(KeyCode::Return) || Input::GetKeyDown(KeyCode::KeypadEnter) ||
           Input::GetKeyDown(KeyCode::JoystickButton0) ||
           Input::GetButtonDown("JoystickButtonClick");
}

bool BackPressed() {
    return Input::GetKeyDown(KeyCode::Escape) || Input::GetKeyDown(KeyCode::JoystickButton1) ||
           Input::GetKeyDown(KeyCode::JoystickButton2) || Input::GetButtonDown("BButton");
}

// Where the holder's canvas draws: a higher sorting order is drawn over a lower one.
int DrawOrder(const CanvasKeyFocus& f) {
    for (const Transform* t = &f.transform(); t; t = t->parent())
        if (const auto* canvas = t->gameObject().GetComponent<Canvas>())
            return canvas->sortingOrder;
    return 0;
}

int StepPressed() {
    if (Input::GetKeyDown(KeyCode::UpArrow) || Input::GetKeyDown(KeyCode::LeftArrow)) return -1;
    if (Input::GetKeyDown(KeyCode::DownArrow) || Input::GetKeyDown(KeyCode::RightArrow)) return 1;
    return 0;
}
}  // namespace

void CanvasKeyFocus::Describe(TypeBuilder<CanvasKeyFocus>& t) {
    t.field("backButton", &CanvasKeyFocus::backButton);
}

bool CanvasKeyFocus::HoldsKeys() {
    if (gKeyTakenAt == Time::frameCount()) return true;
    return std::any_of(gLive.begin(), gLive.end(),
                       [](const CanvasKeyFocus* f) { return f->ShowsButtons(); });
}

CanvasKeyFocus* CanvasKeyFocus::Front() {
    // The dialog drawn on top: the highest sorting order, the later of equals.
    CanvasKeyFocus* front = nullptr;
    for (CanvasKeyFocus* f : gLive)
        if (f->ShowsButtons() && (!front || DrawOrder(*f) >= DrawOrder(*front))) front = f;
    return front;
}

GameObject* CanvasKeyFocus::Focused() {
    CanvasKeyFocus* front = Front();
    return front ? front->focused_.Get() : nullptr;
}

void CanvasKeyFocus::OnEnable() {
    gLive.push_back(this);
}

void CanvasKeyFocus::OnDisable() {
    Focus(nullptr);
    gLive.erase(std::remove(gLive.begin(), gLive.end(), this), gLive.end());
}

bool CanvasKeyFocus::ShowsButtons() const {
    std::vector<GameObject*> shown;
    CollectShown(transform(), shown);
    return !shown.empty();
}

GameObject* CanvasKeyFocus::ShownButton(const std::string& name) const {
    for (GameObject* b : ShownButtons(transform()))
        if (b->name() == name) return b;
    return nullptr;
}

void CanvasKeyFocus::OnFrame() {
    const std::vector<GameObject*> buttons = ShownButtons(transform());
    GameObject* current = focused_.Get();
    const bool focusShown = current != nullptr;
    auto at = std::find(buttons.begin(), buttons.end(), current);
    // A page changed under the focus: a player on keys goes on at the new page's first button.
    if (focusShown && at == buttons.end()) {
        Focus(buttons.empty() ? nullptr : buttons.front());
        current = focused_.Get();
        at = buttons.begin();
    }
    if (buttons.empty()) return;
    // Only the dialog drawn in front answers keys.
    if (Front() != this) return;

    const int step = StepPressed();
    const bool confirm = ConfirmPressed();
    const bool back = BackPressed();
    if (!step && !confirm && !back) return;
    gKeyTakenAt = Time::frameCount();
    if (back) {
        if (backButton.empty()) return;
        if (GameObject* b = ShownButton(backButton))
            if (auto* button = b->GetComponent<CanvasButton>()) button->Click();
        return;
    }
    // The first key only shows where the focus is, so a stray Enter answers nothing.
    if (!current) {
        Focus(buttons.front());
        return;
    }
    if (step) {
        const auto n = static_cast<std::ptrdiff_t>(buttons.size());
        const auto i = ((at - buttons.begin()) + step + n) % n;
        Focus(buttons[static_cast<std::size_t>(i)]);
        return;
    }
    if (auto* button = current->GetComponent<CanvasButton>()) button->Click();
}

void CanvasKeyFocus::Focus(GameObject* button) {
    if (GameObject* old = focused_.Get(); old && old != button) {
        old->transform().SetLocalScale(Vector3(1.0f));
        if (auto* image = old->GetComponent<CanvasImage>()) {
            image->shadowColor = savedShadow_;
            image->shadowOffset = savedShadowOffset_;
            image->shadowSoftness = savedShadowSoftness_;
            // A text link had no picture of its own: its glow goes with the focus.
            if (addedImage_) image->tint.a = 0;
        }
    }
    if (!button || button == focused_.Get()) {
        focused_ = button ? button->ref() : ObjectRef();
        return;
    }
    focused_ = button->ref();
    auto* image = button->GetComponent<CanvasImage>();
    addedImage_ = false;
    if (!image) {
        image = button->AddComponent<CanvasImage>();
        image->raycastTarget = false;
        image->tint = Color(kGlow.r, kGlow.g, kGlow.b, 0);
        if (const auto* rt = button->GetComponent<RectTransform>())
            image->cornerRadius = rt->sizeDelta.y * 0.5f;
    }
    // An image added earlier for the glow is transparent between focuses.
    if (image->tint.a == 0) {
        addedImage_ = true;
        image->tint = Color(kGlow.r, kGlow.g, kGlow.b, 0.25f);
    }
    savedShadow_ = image->shadowColor;
    savedShadowOffset_ = image->shadowOffset;
    savedShadowSoftness_ = image->shadowSoftness;
    image->shadowColor = kGlow;
    image->shadowOffset = Vector2(0, 0);
    image->shadowSoftness = kGlowSoftness;
    button->transform().SetLocalScale(Vector3(kFocusScale));
}
