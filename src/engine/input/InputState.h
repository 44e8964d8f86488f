#pragma once
// The input of the current frame, behind platform/Input.h. Backends (SDL events, scripted input)
// start the frame with BeginFrame and then report what happened; components read it afterwards.
#include <array>
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "platform/Input.h"
#include "platform/Math.h"

enum class InputAxis { Horizontal, Vertical };

class InputState {
public:
    // Who holds a key or moves an axis, so one source letting go (a controller unplugged, the
    // window losing focus) releases only what that source held.
    static constexpr int kKeyboard = 0;
    static constexpr int kScript = 1;
    static constexpr int kFirstController = 2;
    static constexpr int kSourceCount = 32;
    static constexpr int kMouseButtons = 3;
    static constexpr float kDeadZone = 0.19f;

    static InputState& Get();
    /// Back to program start: nothing held, no touches, pointer at the origin.
    static void Reset();

    /// Clears the this-frame flags and retires ended touches; a second call for the same frame
    /// does nothing, so several backends may call it.
    void BeginFrame(std::int64_t frame);

    void PointerDown(int button, const Vector2& position);
    void PointerMove(const Vector2& position);
    void PointerUp(int button, const Vector2& position);

    void TouchBegin(int fingerId, const Vector2& position);
    void TouchMove(int fingerId, const Vector2& position);
    void TouchEnd(int fingerId, const Vector2& position, bool canceled = false);

    void KeyDown(KeyCode key, int source);
    void KeyUp(KeyCode key, int source);
    /// Forgets everything held (buttons, keys, axes, touches) without reporting a release: input
    /// that was under way when the app was paused or resumed never reaches the game half done.
    /// A finger that was down sends nothing more until it begins again.
    void CancelAll();
    /// Lets go of every key and axis the source holds.
    void ReleaseSource(int source);
    /// An analog value in -1..1 from a source; values inside the dead zone read as 0.
    void SetAxis(InputAxis axis, int source, float value);

    bool ButtonDown(int button) const { return Valid(button) && buttons_[button].down; }
    bool ButtonHeld(int button) const { return Valid(button) && buttons_[button].held; }
    bool ButtonUp(int button) const { return Valid(button) && buttons_[button].up; }
    Vector2 pointerPosition() const { return pointer_; }
    /// True once any pointer or touch event has given the pointer a position.
    bool pointerKnown() const { return pointerKnown_; }

    const std::vector<Touch>& touches() const { return touches_; }
    /// The touch of a finger that is down (not ended this frame), or nullptr.
    const Touch* LiveTouch(int fingerId) const;

    bool KeyDownThisFrame(KeyCode key) const { return keys_[Index(key)].down; }
    bool KeyHeld(KeyCode key) const { return keys_[Index(key)].heldBy != 0; }
    bool KeyUpThisFrame(KeyCode key) const { return keys_[Index(key)].up; }
    bool AnyDownThisFrame() const { return anyDown_; }

    float Axis(InputAxis axis) const;

private:
    struct Button {
        bool held = false, down = false, up = false;
    };
    struct Key {
        std::uint32_t heldBy = 0;
        bool down = false, up = false;
    };
    static bool Valid(int button) { return button >= 0 && button < kMouseButtons; }
    static std::size_t Index(KeyCode key) {
        auto i = static_cast<std::size_t>(key);
        return i < static_cast<std::size_t>(KeyCode::Count) ? i : 0;
    }
    static bool ValidSource(int source);
    /// Valid(button), with a log line when it is not.
    static bool ValidPointerButton(int button);
    Touch* FindTouch(int fingerId);

    std::int64_t frame_ = INT64_MIN;
    std::array<Button, kMouseButtons> buttons_{};
    Vector2 pointer_{0};
    bool pointerKnown_ = false;
    int primaryFinger_ = -1;
    std::vector<Touch> touches_;
    // Finger id to its place in touches_, for the fingers that are down: looking a finger up
    // stays cheap however many touches there are.
    std::unordered_map<int, std::size_t> liveTouches_;
    // Fingers that were down at CancelAll: their later moves and end are dropped quietly.
    std::vector<int> cancelledFingers_;
    bool Cancelled(int fingerId) const;
    std::array<Key, static_cast<std::size_t>(KeyCode::Count)> keys_{};
    bool anyDown_ = false;
    std::array<std::array<float, kSourceCount>, 2> axes_{};
};
