#pragma once
// Player input as game code reads it: the primary pointer, touches, keys, controller buttons and
// the named axes and buttons. The state changes once per frame, before any component runs.
#include <string_view>

#include "platform/Math.h"

/// Keys and controller buttons the game reads. Escape is also the Android back key.
enum class KeyCode {
    None,
    Escape,
    Return,
    KeypadEnter,
    UpArrow,
    DownArrow,
    LeftArrow,
    RightArrow,
    Home,
    Menu,
    Space,
    A,
    B,
    C,
    D,
    E,
    F,
    G,
    H,
    I,
    J,
    K,
    L,
    M,
    N,
    O,
    P,
    Q,
    R,
    S,
    T,
    U,
    V,
    W,
    X,
    Y,
    Z,
    F11,
    JoystickButton0,  // controller A / remote centre
    JoystickButton1,  // controller B
    JoystickButton2,
    JoystickButton3,
    JoystickButton4,
    JoystickButton5,
    JoystickButton6,
    JoystickButton7,
    JoystickButton8,
    JoystickButton9,
    Count
};

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

/// One finger on the screen; position in pixels, origin bottom-left.
struct Touch {
    int fingerId = -1;
    Vector2 position{0};
    Vector2 deltaPosition{0};
    TouchPhase phase = TouchPhase::Canceled;
};

class Input {
public:
    /// Button 0 (or the first touch) went down this frame.
    static bool GetMouseButtonDown(int button);
    /// Button 0 (or the first touch) is held.
    static bool GetMouseButton(int button);
    /// Button 0 (or the first touch) went up this frame.
    static bool GetMouseButtonUp(int button);
    /// Primary pointer position in pixels, origin bottom-left, z = 0.
    static Vector3 mousePosition();

    /// Fingers on the screen this frame, including those that ended this frame.
    static int touchCount();
    /// Touch i of touchCount(); a default touch (and a log line) when out of range.
    static Touch GetTouch(int index);

    /// The key went down this frame / is held / went up this frame.
    static bool GetKeyDown(KeyCode key);
    static bool GetKey(KeyCode key);
    static bool GetKeyUp(KeyCode key);
    /// Any key, controller button or mouse button went down this frame.
    static bool anyKeyDown();

    /// "Horizontal" or "Vertical" in -1..1 from the arrow keys and the left stick.
    static float GetAxis(std::string_view axisName);
    /// As GetAxis; the axes are not smoothed, so both read the same value.
    static float GetAxisRaw(std::string_view axisName);

    /// Named buttons "BButton" and "JoystickButtonClick"; unknown names log once and read false.
    static bool GetButtonDown(std::string_view buttonName);
    static bool GetButton(std::string_view buttonName);
    static bool GetButtonUp(std::string_view buttonName);
};
