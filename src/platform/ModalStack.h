#pragma once
// The one record of which dialog is in front, for 3D dialogs and canvas dialogs alike. A dialog
// is pushed when it comes up and removed when it goes; the key focus, the back key and the
// pointer go to the front one first, and every "is a dialog up?" question asks here. A dialog is
// an object and everything under it; a dialog whose object is destroyed leaves the stack by
// itself, so a scene change never leaves one behind.
#include <string>
#include <vector>

class GameObject;

/// Whoever answers the keys the focus does not take: the front dialog first, then the screen.
class KeyHandler {
public:
    virtual ~KeyHandler() = default;
    /// The back key (Escape, the Android back key, a controller's B); true when handled here,
    /// false lets it go on to the screen behind.
    virtual bool HandleBackKey() = 0;
    /// Submit with nothing focused in front (a dialog without buttons); true when handled.
    virtual bool HandleSubmitKey() { return false; }
};

struct ModalOptions {
    /// Where the dialog draws: canvas dialogs (their sorting order) are in front of every 3D
    /// dialog (kWorldOrder); among equals the later push is in front.
    int drawOrder = kWorldOrder;
    /// A decision the player should see before taking it (consent, rating): the first key after
    /// the dialog came up only shows where the focus is, even Return.
    bool firstKeyShowsFocus = false;
    static constexpr int kWorldOrder = -1000000;
};

class ModalStack {
public:
    /// Brings the dialog up in front (a dialog already up keeps its place and takes the new
    /// options); keys answers the keys the
    /// focus does not take (none: the back key goes on to the screen).
    static void Push(GameObject& dialog, KeyHandler* keys, ModalOptions options = {});
    /// Takes the dialog off the stack; nothing when it is not on it.
    static void Remove(const GameObject& dialog);
    /// Some dialog is up.
    static bool AnyUp();
    /// Something is in front of the screen: a dialog is up, or one took this frame's keys (a
    /// key that closed a dialog must not also reach what is behind it).
    static bool InFront();
    /// The front dialog's object; nullptr when none is up.
    static GameObject* Front();
    static bool IsUp(const GameObject& dialog);
    static bool IsFront(const GameObject& dialog);
    /// The dialog up nearest to the object: the object itself or its nearest parent that is up;
    /// nullptr when it lies in no dialog (it belongs to the screen).
    static GameObject* DialogOf(const GameObject& object);
    /// The pointer and the keys may reach the object: it lies in the front dialog, or no dialog
    /// is up.
    static bool Reaches(const GameObject& object);
    /// The dialogs up, from back to front.
    static std::vector<GameObject*> Dialogs();
    /// The front dialog's key handler (nullptr when none or it has none).
    static KeyHandler* FrontKeyHandler();
    static ModalOptions FrontOptions();
    /// Names of the dialogs up, back to front, joined by " > " (for the trace and the explorer).
    static std::string Describe();
    /// Marks this frame's keys as taken by a dialog (the focus owner's routing does this).
    static void NoteKeysTaken();
    static void ResetStatics();
};
