#pragma once
// Key and controller focus for a canvas dialog: the arrows move a visible focus between the
// dialog's shown buttons (top to bottom, left to right), Enter presses the focused one and the
// back keys press the dialog's back button when it names one. While any canvas dialog shows
// buttons it holds the keys, so the screen behind it (its navigator and back key) leaves them
// alone. The focus appears at the first key, never after a tap alone.
#include <string>

#include "platform/Component.h"
#include "platform/Math.h"
#include "platform/ObjectRef.h"

template <typename T>
class TypeBuilder;

class CanvasKeyFocus : public Component {
public:
    /// The button the back keys press, by name among the shown ones; empty: they do nothing here.
    std::string backButton;

    /// A dialog shows buttons, or one took a key this frame (a key that closed it must not also
    /// reach the screen behind).
    static bool HoldsKeys();
    /// The focused button of the front-most dialog, if a key has shown the focus.
    static GameObject* Focused();

    void OnEnable() override;
    void OnDisable() override;
    void OnFrame() override;
    static void Describe(TypeBuilder<CanvasKeyFocus>& t);

private:
    static CanvasKeyFocus* Front();
    bool ShowsButtons() const;
    void Focus(GameObject* button);
    GameObject* ShownButton(const std::string& name) const;

    ObjectRef focused_;
    bool addedImage_ = false;
    Color savedShadow_{0, 0, 0, 0};
    Vector2 savedShadowOffset_{0, 0};
    float savedShadowSoftness_ = 0;
};
