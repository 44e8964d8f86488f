#pragma once
// The one key focus of the interface, for 3D buttons, canvas buttons and grid cells alike.
// Arrows, the d-pad and a stick pushed past two thirds of its travel become the same four moves,
// plus submit (Return, keypad Enter, the controller's A) and cancel (the back keys). Each frame
// the owner routes them: the focus moves only among the front dialog's focusables (the screen's
// when no dialog is up) by the neighbours a focusable names, then by geometry (the nearest one
// in the pressed direction); submit presses the focused one; cancel goes to the front dialog,
// then to the screen. The focus never rests on something out of view, and it comes back to
// where it was when a dialog closes.
//
// Rings show only to a player who uses keys or a controller in this run (on a TV from the
// start); any pointer press hides them until the next key.
#include <vector>

#include "platform/Screen.h"

class Component;
class GameObject;

/// A move of the key focus, or a press of the focused one, or the back key.
enum class NavMove { None, Left, Right, Up, Down, Submit, Cancel };

/// Something the key focus can rest on. Registers itself with the owner for its lifetime.
class Focusable {
public:
    Focusable();
    virtual ~Focusable();
    Focusable(const Focusable&) = delete;
    Focusable& operator=(const Focusable&) = delete;

    /// The component this is (its object decides which dialog it belongs to).
    virtual const Component& focusComponent() const = 0;
    /// Can hold the focus now: shown, enabled and in view.
    virtual bool CanTakeFocus() const = 0;
    /// Where it is on the screen, in pixels, origin bottom-left.
    virtual Rect FocusRect() const = 0;
    /// Shows or hides its ring.
    virtual void ShowFocus(bool shown) = 0;
    /// Submit on it.
    virtual void PressByKey() = 0;
    /// The neighbours it names towards the move, in order of preference; none leaves the choice
    /// to geometry. One that cannot take the focus passes the search on from itself.
    virtual void NamedNeighbours(NavMove /*move*/, std::vector<Focusable*>& /*out*/) {}
    /// A move its handler takes itself (a grid turning its page); true when taken.
    virtual bool TakeMove(NavMove /*move*/) { return false; }
};

class FocusOwner {
public:
    /// Puts the focus on it, now when it belongs to the front dialog (or the screen with none),
    /// else as soon as its dialog is in front. nullptr: the screen's choice is forgotten.
    static void Focus(Focusable* target);
    /// The focused one (nullptr when nothing in front can take the focus).
    static Focusable* Focused();
    /// The focused one's object (nullptr when none).
    static GameObject* FocusedObject();
    /// The focus as it stands, before it is settled on what the front shows now (a screen that
    /// moves its buttons out of view asks where the focus was).
    static Focusable* Held();
    /// Whether the ring shows on the focused one now.
    static bool RingShown();
    /// The focusables that take the focus now: the front dialog's, or the screen's.
    static std::vector<Focusable*> Candidates();

    /// While false the screen (no dialog up) keeps the arrows and submit for itself (a round in
    /// play aims with them): no ring, no moves, no presses. The back key still reaches it.
    static void SetScreenNavigates(bool navigates);
    static bool ScreenNavigates();

    /// A player on keys or a controller (one used in this run, or a device that has only them):
    /// rings and key hints are for them.
    static bool KeyPlayer();
    static void SetKeyPlayer(bool keyPlayer);
    /// How the game tells a device driven by a remote from the start (a TV); kept across resets.
    static void SetKeyDeviceCheck(bool (*isKeyDevice)());
    /// A pointer press (mouse or touch) was seen since the last key: the shared touch-detected
    /// flag.
    static bool TouchDetected();
    static void SetTouchDetected(bool detected);

    /// This frame's move from the keys, the d-pad and the stick.
    static NavMove ReadMove();
    /// Routes this frame's move (the engine calls it once a frame, after the pointer steps).
    static void Route();
    /// Called after every move of the focus (the game plays its navigation sound); kept across
    /// resets.
    static void SetMoveListener(void (*listener)());

    static void ResetStatics();

    /// Seconds between repeated moves while a stick is held.
    static constexpr float kStickRepeatSeconds = 0.2f;
    /// How far a stick must be pushed to move the focus.
    static constexpr float kStickThreshold = 2.0f / 3.0f;
};
