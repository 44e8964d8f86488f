#pragma once
// The round's keys, controller and TV remote: the arrows, the D-pad and the left stick move the
// aim, and letting go of a throw key (Space, Return, keypad Enter, the controller's A, the
// remote's centre) throws the ball in hand with the swipe the aim stands for. The round
// controller hands that swipe to DoInput as it does a pointer's, so a key throw is the same
// throw. Holding a throw key throws nothing until it is let go, and once only.
#include "gameplay/KeyAim.h"
#include "platform/Math.h"

class BallControl;

class KeyThrow {
public:
    /// One frame of the keys. The aim moves only while the round takes keys; a throw needs the
    /// key pressed and released while it does and a ball in hand. True when the ball is to be
    /// thrown now, with the swipe's screen points.
    bool Frame(const BallControl* ball, bool roundTakesKeys, Vector3& touchStart,
               Vector3& touchEnd);
    /// A new round: the aim back to its start, no key waiting to throw.
    void ResetRound();
    const KeyAim& aim() const { return aim_; }

    /// The screen points of a swipe given in the play field camera's world units: from low in
    /// the middle of the screen, as a thumb would start. False without that camera.
    static bool ScreenSwipe(const Vector2& swipe, Vector3& touchStart, Vector3& touchEnd);
    /// Where a swipe that starts at `touchStart` (screen pixels) ends.
    static bool ScreenSwipeFrom(const Vector3& touchStart, const Vector2& swipe, Vector3& touchEnd);

    /// Keys, a controller or a remote have aimed or thrown since the game started: rounds show
    /// their key prompts and the aim.
    static inline bool keysUsed = false;
    /// Of those, a controller's stick or buttons.
    static inline bool controllerUsed = false;
    /// The pointer was used after the keys: the key aim steps aside until a key comes again.
    static inline bool pointerSinceKeys = false;
    /// A player on keys, a controller or a remote now: a TV always; elsewhere once keys have
    /// been used (in a round or on the menus) and until the pointer is used again.
    static bool KeysInUse();
    static void ResetStatics();

private:
    KeyAim aim_;
    bool armed_ = false;  // a throw key went down while a throw could follow
};
