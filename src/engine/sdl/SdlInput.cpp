/*
 * Turns SDL events into the game's input: HandleEvent translates each one and passes it to the
 * shared InputState, or to Screen when the window changes size. Positions become screen pixels
 * with the origin bottom-left, and keys and axes carry a source, so one device can be released
 * without touching the others. Two maps last between events: finger ids to small touch numbers,
 * and joystick instance ids to the open controllers, which Shutdown closes.
 */
#include "engine/sdl/SdlInput.h"

#include <SDL.h>

#include "engine/input/InputState.h"
#include "platform/Log.h"
#include "platform/Screen.h"
#include "platform/Time.h"

namespace {
KeyCode KeyOf(SDL_Keycode sym) {
    // SDL's letter keycodes are the consecutive ASCII values, so SDLK_c becomes KeyCode::A + 2.
    // This needs KeyCode to keep A to Z consecutive and in order as well.
    if (sym >= SDLK_a && sym <= SDLK_z)
        return static_cast<KeyCode>(static_cast<int>(KeyCode::A) + (sym - SDLK_a));
    switch (sym) {
        case SDLK_ESCAPE:
        case SDLK_AC_BACK:
            return KeyCode::Escape;  // the Android back key arrives as AC_BACK
        case SDLK_RETURN:
        case SDLK_RETURN2:
        case SDLK_SELECT:  // a TV remote's centre button arrives as Select
            return KeyCode::Return;
        case SDLK_KP_ENTER:
            return KeyCode::KeypadEnter;
        case SDLK_UP:
            return KeyCode::UpArrow;
        case SDLK_DOWN:
            return KeyCode::DownArrow;
        case SDLK_LEFT:
            return KeyCode::LeftArrow;
        case SDLK_RIGHT:
            return KeyCode::RightArrow;
        case SDLK_HOME:
        case SDLK_AC_HOME:
            return KeyCode::Home;
        case SDLK_MENU:
        case SDLK_APPLICATION:
            return KeyCode::Menu;
        case SDLK_SPACE:
            return KeyCode::Space;
        case SDLK_F11:
            return KeyCode::F11;
        default:
            return KeyCode::None;
    }
}

// Button numbers as Android and most desktop mappings give them (A = 0, B = 1, ...).
KeyCode ControllerKeyOf(Uint8 button) {
    switch (button) {
        case SDL_CONTROLLER_BUTTON_A:
            return KeyCode::JoystickButton0;
        case SDL_CONTROLLER_BUTTON_B:
            return KeyCode::JoystickButton1;
        case SDL_CONTROLLER_BUTTON_X:
            return KeyCode::JoystickButton2;
        case SDL_CONTROLLER_BUTTON_Y:
            return KeyCode::JoystickButton3;
        case SDL_CONTROLLER_BUTTON_LEFTSHOULDER:
            return KeyCode::JoystickButton4;
        case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER:
            return KeyCode::JoystickButton5;
        case SDL_CONTROLLER_BUTTON_BACK:
            return KeyCode::JoystickButton6;
        case SDL_CONTROLLER_BUTTON_START:
            return KeyCode::JoystickButton7;
        case SDL_CONTROLLER_BUTTON_LEFTSTICK:
            return KeyCode::JoystickButton8;
        case SDL_CONTROLLER_BUTTON_RIGHTSTICK:
            return KeyCode::JoystickButton9;
        // TV remotes and pads navigate menus with the D-pad as the arrow keys.
        case SDL_CONTROLLER_BUTTON_DPAD_UP:
            return KeyCode::UpArrow;
        case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
            return KeyCode::DownArrow;
        case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
            return KeyCode::LeftArrow;
        case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
            return KeyCode::RightArrow;
        default:
            return KeyCode::None;
    }
}

int MouseButtonOf(Uint8 button) {
    // SDL counts left 1, middle 2, right 3, while the pointer numbers here are left 0, right 1,
    // middle 2, so subtracting one would swap two of them. Other buttons give -1, which
    // HandleEvent drops.
    switch (button) {
        case SDL_BUTTON_LEFT:
            return 0;
        case SDL_BUTTON_RIGHT:
            return 1;
        case SDL_BUTTON_MIDDLE:
            return 2;
        default:
            return -1;
    }
}

// Each controller holds its own keys and axes, so unplugging it lets go of exactly those.
int ControllerSource(SDL_JoystickID id) {
    constexpr int slots = InputState::kSourceCount - InputState::kFirstController;
    // The unsigned cast keeps the remainder from going negative, so the result stays from
    // kFirstController up to kSourceCount - 1 for any id.
    return InputState::kFirstController + static_cast<int>(static_cast<unsigned>(id) % slots);
}

// Window coordinates (origin top-left, maybe scaled on high-dpi displays) to screen pixels
// with the origin bottom-left.
Vector2 WindowToScreen(Uint32 windowId, int x, int y) {
    float sx = 1, sy = 1;
    if (SDL_Window* w = SDL_GetWindowFromID(windowId)) {
        int ww = 0, wh = 0;
        SDL_GetWindowSize(w, &ww, &wh);
        if (ww > 0 && wh > 0) {
            // With a 540x960 window and a 1080x1920 screen both factors are 2, so a click at
            // 100,200 lands at 200,1520. When the window is unknown or has no size, the factors
            // stay 1.
            sx = static_cast<float>(Screen::width()) / static_cast<float>(ww);
            sy = static_cast<float>(Screen::height()) / static_cast<float>(wh);
        }
    }
    return Vector2(static_cast<float>(x) * sx,
                   static_cast<float>(Screen::height()) - static_cast<float>(y) * sy);
}

Vector2 FingerToScreen(float x, float y) {
    // SDL gives finger positions as fractions of the window, so no window size is needed:
    // 0.25,0.25 on a 1080x1920 screen is 270,1440.
    return Vector2(x * static_cast<float>(Screen::width()),
                   (1.0f - y) * static_cast<float>(Screen::height()));
}

float StickValue(Sint16 v) {
    // Full deflection, 32767, becomes 1. No dead zone is applied here, so a stick slightly off
    // centre reports a small value.
    return static_cast<float>(v) / 32767.0f;
}
}  // namespace

SdlInput::~SdlInput() {
    Shutdown();
}

void SdlInput::Shutdown() {
    // Clearing the map afterwards makes a second call harmless, which matters because the
    // destructor calls this again after an explicit Shutdown.
    for (auto& [id, controller] : controllers_) SDL_GameControllerClose(controller);
    controllers_.clear();
}

void SdlInput::BeginFrame() {
    // The input is numbered for the frame about to run, one past the current count. Repeated calls
    // pass the same number until that count moves.
    InputState::Get().BeginFrame(Time::frameCount() + 1);
}

void SdlInput::PollEvents() {
    BeginFrame();
}

int SdlInput::FingerSlot(std::int64_t sdlFinger, bool create) {
    auto it = fingers_.find(sdlFinger);
    if (it != fingers_.end()) return it->second;
    if (!create) return -1;
    // The lowest free number, so the first finger is 0 as on a phone.
    int slot = 0;
    // Tries 0, 1, 2 and so on against every number in use. With 0 and 2 held, 0 is taken and 1 is
    // free, so 1 is returned. The break comes before the loop's increment, which would otherwise
    // skip past the free number.
    for (bool taken = true; taken; ++slot) {
        taken = false;
        for (auto& [f, s] : fingers_) taken |= s == slot;
        if (!taken) break;
    }
    fingers_[sdlFinger] = slot;
    return slot;
}

void SdlInput::HandleEvent(const SDL_Event& e) {
    // Whichever comes first this frame, the pump or PollEvents, starts the input frame.
    BeginFrame();
    InputState& s = InputState::Get();
    switch (e.type) {
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            if (e.button.which == SDL_TOUCH_MOUSEID) break;  // already seen as a finger
            int b = MouseButtonOf(e.button.button);
            if (b < 0) break;
            Vector2 p = WindowToScreen(e.button.windowID, e.button.x, e.button.y);
            if (e.type == SDL_MOUSEBUTTONDOWN)
                s.PointerDown(b, p);
            else
                s.PointerUp(b, p);
            break;
        }
        case SDL_MOUSEMOTION:
            if (e.motion.which == SDL_TOUCH_MOUSEID) break;
            s.PointerMove(WindowToScreen(e.motion.windowID, e.motion.x, e.motion.y));
            break;
        case SDL_FINGERDOWN:
            s.TouchBegin(FingerSlot(e.tfinger.fingerId, true),
                         FingerToScreen(e.tfinger.x, e.tfinger.y));
            break;
        case SDL_FINGERMOTION: {
            // A move must not create a number: a finger whose press was never seen here is ignored
            // instead of starting a touch halfway.
            int slot = FingerSlot(e.tfinger.fingerId, false);
            if (slot >= 0) s.TouchMove(slot, FingerToScreen(e.tfinger.x, e.tfinger.y));
            break;
        }
        case SDL_FINGERUP: {
            int slot = FingerSlot(e.tfinger.fingerId, false);
            if (slot < 0) break;
            s.TouchEnd(slot, FingerToScreen(e.tfinger.x, e.tfinger.y));
            // Frees the number for the next finger. Without this the map would grow with each new
            // finger id and the numbers would climb.
            fingers_.erase(e.tfinger.fingerId);
            break;
        }
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            if (e.key.repeat) break;  // held keys report once, not at the repeat rate
            KeyCode k = KeyOf(e.key.keysym.sym);
            if (k == KeyCode::None) break;
            if (e.type == SDL_KEYDOWN)
                s.KeyDown(k, InputState::kKeyboard);
            else
                s.KeyUp(k, InputState::kKeyboard);
            break;
        }
        case SDL_CONTROLLERDEVICEADDED: {
            // For an added device, which is a device index; in the removal, button and axis events
            // it is the instance id. The map is therefore keyed by the instance id read from the
            // opened controller.
            SDL_GameController* c = SDL_GameControllerOpen(e.cdevice.which);
            if (!c) {
                Log::Error("Game controller {} cannot be opened: {}", e.cdevice.which,
                           SDL_GetError());
                break;
            }
            SDL_JoystickID id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(c));
            if (controllers_.count(id)) {
                SDL_GameControllerClose(c);  // opened twice; SDL counts references
                break;
            }
            controllers_[id] = c;
            Log::Info("Game controller connected: {}",
                      SDL_GameControllerName(c) ? SDL_GameControllerName(c) : "?");
            break;
        }
        case SDL_CONTROLLERDEVICEREMOVED: {
            SDL_JoystickID id = e.cdevice.which;
            // The id may be missing, for instance when opening the controller failed; its source
            // is released below all the same.
            auto it = controllers_.find(id);
            if (it != controllers_.end()) {
                SDL_GameControllerClose(it->second);
                controllers_.erase(it);
            }
            // A button held while the cable is pulled never gets its up event.
            s.ReleaseSource(ControllerSource(id));
            Log::Info("Game controller {} disconnected", id);
            break;
        }
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP: {
            KeyCode k = ControllerKeyOf(e.cbutton.button);
            if (k == KeyCode::None) break;
            // The D-pad gives the same key codes as the keyboard arrows, so the source is what
            // tells the two holders of a key apart.
            int source = ControllerSource(e.cbutton.which);
            if (e.type == SDL_CONTROLLERBUTTONDOWN)
                s.KeyDown(k, source);
            else
                s.KeyUp(k, source);
            break;
        }
        case SDL_CONTROLLERAXISMOTION: {
            int source = ControllerSource(e.caxis.which);
            // Only the left stick steers; the right stick and the triggers match neither branch
            // and are ignored.
            if (e.caxis.axis == SDL_CONTROLLER_AXIS_LEFTX)
                s.SetAxis(InputAxis::Horizontal, source, StickValue(e.caxis.value));
            else if (e.caxis.axis == SDL_CONTROLLER_AXIS_LEFTY)  // SDL's y grows downwards
                s.SetAxis(InputAxis::Vertical, source, -StickValue(e.caxis.value));
            break;
        }
        case SDL_WINDOWEVENT:
            if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
                int w = e.window.data1, h = e.window.data2;
                if (SDL_Window* win = SDL_GetWindowFromID(e.window.windowID)) {
                    int dw = 0, dh = 0;
                    SDL_GL_GetDrawableSize(win, &dw, &dh);
                    // The event carries the size in window units, which on a high-dpi display can
                    // be smaller than the pixels drawn. A window of 800x600 with a drawable of
                    // 1600x1200 sets the screen to 1600x1200, and WindowToScreen then scales the
                    // mouse by 2.
                    if (dw > 0 && dh > 0) w = dw, h = dh;
                }
                // A minimised window reports 0x0; the screen keeps its last size then.
                if (w > 0 && h > 0) Screen::Set(w, h);
            } else if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
                // Keys let go while another window has focus would otherwise stay held.
                s.ReleaseSource(InputState::kKeyboard);
            }
            break;
        default:
            break;
    }
}
