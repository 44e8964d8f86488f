#include "platform/FocusOwner.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

#include "platform/Component.h"
#include "platform/GameObject.h"
#include "platform/Input.h"
#include "platform/ModalStack.h"
#include "platform/StaticReset.h"
#include "platform/Time.h"
#include "platform/Trace.h"
#include "platform/World.h"

namespace {
struct Remembered {
    ObjectRef dialog;  // empty: the screen
    bool screen = true;
    Focusable* focus = nullptr;
};

struct State {
    // Every live focusable, in the order they were made (never by address).
    std::vector<Focusable*> all;
    Focusable* focused = nullptr;
    Focusable* ringOn = nullptr;
    std::vector<Remembered> memory;
    // Asked-for focus not yet taken (its dialog not in front yet), newest last.
    std::vector<Focusable*> requests;
    // The cross-axis position a run of moves along one axis keeps to, so down-then-up comes
    // back to the same column.
    float crossX = 0, crossY = 0;
    bool hasCrossX = false, hasCrossY = false;
    bool screenNavigates = true;
    bool keyPlayer = false;
    bool touchDetected = false;
    // The dialog in front when the ring last came up on it (empty: the screen, or none).
    // Where the focus last was while it could be taken, and in front of what: a focus that goes
    // (its button hidden, or out of view) is taken over by the nearest one there.
    Rect lastRect;
    ObjectRef lastFront;
    bool lastOnScreen = false;
    bool hasLastRect = false;
    ObjectRef ringShownFor;
    bool ringShownForScreen = false;
    long long ringShownAt = -1;  // the frame the ring came up
    // A focus asked for in the dialog in front, shown but not in view yet (a board sliding in),
    // that the focus waits for, and since which frame.
    Focusable* awaited = nullptr;
    long long awaitedSince = 0;
    NavMove stickMove = NavMove::None;
    double lastStickMoveAt = 0;
};

// The game's hooks: set once at start-up, before any reset.
void (*gMoveListener)() = nullptr;
bool (*gIsKeyDevice)() = nullptr;

State& S() {
    static State& s = []() -> State& {
        static State state;
        StaticReset::Register([] { FocusOwner::ResetStatics(); });
        return state;
    }();
    return s;
}

constexpr std::size_t kMaxRequests = 8;
// How long the focus waits for an asked-for button still coming into view (a board slides in
// within a second); past that, one in view takes it so that keys always act somewhere.
constexpr long long kMostFramesAwaited = 90;

bool IsHorizontal(NavMove m) {
    return m == NavMove::Left || m == NavMove::Right;
}

float CentreX(const Rect& r) {
    return r.x + r.width * 0.5f;
}
float CentreY(const Rect& r) {
    return r.y + r.height * 0.5f;
}

GameObject* ScopeOf(const Focusable& f) {
    return ModalStack::DialogOf(f.focusComponent().gameObject());
}

bool Contains(const std::vector<Focusable*>& v, const Focusable* f) {
    return f && std::find(v.begin(), v.end(), f) != v.end();
}

// Reading order: top row first (screen y grows upwards), then left to right.
bool ReadsBefore(const Rect& a, const Rect& b) {
    const float rowTolerance = 0.5f * std::min(a.height, b.height);
    if (std::fabs(CentreY(a) - CentreY(b)) > rowTolerance) return CentreY(a) > CentreY(b);
    return CentreX(a) < CentreX(b);
}

Focusable* FirstInReadingOrder(const std::vector<Focusable*>& c) {
    Focusable* best = nullptr;
    Rect bestRect;
    for (Focusable* f : c) {
        const Rect r = f->FocusRect();
        if (!best || ReadsBefore(r, bestRect)) {
            best = f;
            bestRect = r;
        }
    }
    return best;
}

// Distance between two ranges (0 when they overlap).
float Gap(float aMin, float aMax, float bMin, float bMax) {
    if (bMin > aMax) return bMin - aMax;
    if (aMin > bMax) return aMin - bMax;
    return 0;
}

Focusable* NearestTo(const Rect& from, const std::vector<Focusable*>& c) {
    Focusable* best = nullptr;
    float bestD = std::numeric_limits<float>::max();
    for (Focusable* f : c) {
        const Rect r = f->FocusRect();
        const float gx = Gap(from.x, from.x + from.width, r.x, r.x + r.width);
        const float gy = Gap(from.y, from.y + from.height, r.y, r.y + r.height);
        const float dx = CentreX(r) - CentreX(from), dy = CentreY(r) - CentreY(from);
        // The gap between the edges first; the distance of the middles settles equals.
        const float d = (gx * gx + gy * gy) * 1000.0f + dx * dx + dy * dy;
        if (d < bestD) {
            bestD = d;
            best = f;
        }
    }
    return best;
}

Remembered* MemoryFor(GameObject* dialog) {
    for (Remembered& m : S().memory)
        if (dialog ? (!m.screen && m.dialog.Get() == dialog) : m.screen) return &m;
    return nullptr;
}

void ShowRingOn(Focusable* want) {
    State& s = S();
    if (s.ringOn == want) return;
    if (s.ringOn) s.ringOn->ShowFocus(false);
    s.ringOn = want;
    if (want) {
        want->ShowFocus(true);
        GameObject* front = ModalStack::Front();
        s.ringShownFor = front ? front->ref() : ObjectRef();
        s.ringShownForScreen = front == nullptr;
        s.ringShownAt = Time::frameCount();
    }
}

void SetFocus(Focusable* f) {
    State& s = S();
    if (s.focused == f) return;
    if (s.ringOn && s.ringOn != f) ShowRingOn(nullptr);
    s.focused = f;
    if (!f) return;
    Trace::Event("focus", {{"object", f->focusComponent().gameObject().path()}});
    GameObject* scope = ScopeOf(*f);
    if (Remembered* m = MemoryFor(scope))
        m->focus = f;
    else
        s.memory.push_back({scope ? scope->ref() : ObjectRef(), scope == nullptr, f});
}

bool RingWanted() {
    return FocusOwner::KeyPlayer() && !S().touchDetected;
}

// The newest focus asked for in the dialog in front (or the screen) that is shown but cannot
// take the focus yet, most likely because it is still coming into view.
Focusable* AwaitedRequest() {
    State& s = S();
    GameObject* front = ModalStack::Front();
    if (!front && !s.screenNavigates) return nullptr;
    for (auto it = s.requests.rbegin(); it != s.requests.rend(); ++it) {
        const Component& c = (*it)->focusComponent();
        if (c.destroyed() || c.gameObject().isTemplate() || !c.gameObject().activeInHierarchy())
            continue;
        if (ScopeOf(**it) == front) return *it;
    }
    return nullptr;
}

// Whether the focus waits for an asked-for button coming into view rather than resting a few
// frames on another one, where a quick key would act.
bool Awaiting() {
    State& s = S();
    Focusable* awaited = AwaitedRequest();
    if (awaited != s.awaited) {
        s.awaited = awaited;
        s.awaitedSince = Time::frameCount();
    }
    return awaited && Time::frameCount() - s.awaitedSince < kMostFramesAwaited;
}

// Puts the focus on something the front can take: a request, what it had when it was last in
// front, the nearest to where a focus that went was, or the front's first in reading order.
void Validate() {
    State& s = S();
    std::erase_if(s.memory, [](const Remembered& m) { return !m.screen && !m.dialog.Get(); });
    const std::vector<Focusable*> c = FocusOwner::Candidates();
    for (auto it = s.requests.rbegin(); it != s.requests.rend(); ++it) {
        if (!Contains(c, *it)) continue;
        Focusable* taken = *it;
        s.requests.erase(std::next(it).base());
        s.hasCrossX = s.hasCrossY = false;
        SetFocus(taken);
        break;
    }
    if (!Contains(c, s.focused) && Awaiting()) {
        SetFocus(nullptr);
        ShowRingOn(nullptr);
        return;
    }
    if (!Contains(c, s.focused)) {
        Remembered* m = MemoryFor(ModalStack::Front());
        Focusable* next = nullptr;
        GameObject* front = ModalStack::Front();
        const bool sameFront = front ? s.lastFront.Get() == front : s.lastOnScreen;
        if (m && Contains(c, m->focus))
            next = m->focus;
        else if (!c.empty() && s.hasLastRect && s.focused && sameFront)
            next = NearestTo(s.lastRect, c);
        else if (!c.empty())
            next = FirstInReadingOrder(c);
        s.hasCrossX = s.hasCrossY = false;
        SetFocus(next);
    }
    if (s.focused) {
        GameObject* front = ModalStack::Front();
        s.lastRect = s.focused->FocusRect();
        s.lastFront = front ? front->ref() : ObjectRef();
        s.lastOnScreen = front == nullptr;
        s.hasLastRect = true;
    }
    ShowRingOn(RingWanted() ? s.focused : nullptr);
}

// The first named neighbour that can take the focus; then the search goes on from the named
// ones that cannot (hidden or disabled), in their order.
Focusable* NamedTarget(Focusable& from, NavMove move, const std::vector<Focusable*>& c,
                       std::vector<Focusable*>& visited) {
    visited.push_back(&from);
    std::vector<Focusable*> named;
    from.NamedNeighbours(move, named);
    for (Focusable* n : named)
        if (n != &from && Contains(c, n)) return n;
    for (Focusable* n : named) {
        if (!n || Contains(visited, n) || !Contains(S().all, n)) continue;
        if (Focusable* found = NamedTarget(*n, move, c, visited)) return found;
    }
    return nullptr;
}

// The nearest focusable in the pressed direction: one in the same row (column) first, by the
// gap between the edges; else the smallest gap plus distance off the row.
Focusable* GeometricTarget(const Focusable& from, NavMove move, const std::vector<Focusable*>& c) {
    State& s = S();
    const Rect r = from.FocusRect();
    const bool horizontal = IsHorizontal(move);
    const float sign = (move == NavMove::Right || move == NavMove::Up) ? 1.0f : -1.0f;
    const float cross =
        horizontal ? (s.hasCrossY ? s.crossY : CentreY(r)) : (s.hasCrossX ? s.crossX : CentreX(r));
    const float fromCentre = horizontal ? CentreX(r) : CentreY(r);
    const float fromNear =
        sign > 0 ? (horizontal ? r.x + r.width : r.y + r.height) : (horizontal ? r.x : r.y);
    const float fromCrossMin = horizontal ? r.y : r.x;
    const float fromCrossMax = horizontal ? r.y + r.height : r.x + r.width;

    Focusable* best = nullptr;
    float bestScore[3] = {0, 0, 0};
    for (Focusable* f : c) {
        if (f == &from) continue;
        const Rect q = f->FocusRect();
        const float centre = horizontal ? CentreX(q) : CentreY(q);
        if ((centre - fromCentre) * sign <= 0.5f) continue;  // not in that direction
        const float qNear =
            sign > 0 ? (horizontal ? q.x : q.y) : (horizontal ? q.x + q.width : q.y + q.height);
        const float gap = std::max(0.0f, (qNear - fromNear) * sign);
        const float qCrossMin = horizontal ? q.y : q.x;
        const float qCrossMax = horizontal ? q.y + q.height : q.x + q.width;
        const float offRow = Gap(cross, cross, qCrossMin, qCrossMax);
        const bool aligned =
            offRow == 0 || Gap(fromCrossMin, fromCrossMax, qCrossMin, qCrossMax) == 0;
        const float score[3] = {aligned ? 0.0f : 1.0f, aligned ? gap : gap + offRow, offRow};
        if (!best || std::lexicographical_compare(score, score + 3, bestScore, bestScore + 3)) {
            best = f;
            std::copy(score, score + 3, bestScore);
        }
    }
    return best;
}

void NoteMoved() {
    if (gMoveListener) gMoveListener();
}

void Move(NavMove move) {
    State& s = S();
    Focusable* from = s.focused;
    if (!from) return;
    if (from->TakeMove(move)) {
        // The handler may have asked for a new focus; it is taken now when it can be.
        Validate();
        NoteMoved();
        return;
    }
    const std::vector<Focusable*> c = FocusOwner::Candidates();
    std::vector<Focusable*> visited;
    Focusable* to = NamedTarget(*from, move, c, visited);
    if (!to) to = GeometricTarget(*from, move, c);
    if (!to) return;  // a dead end: the ring stays where it is
    const Rect r = from->FocusRect();
    if (IsHorizontal(move)) {
        if (!s.hasCrossY) s.crossY = CentreY(r);
        s.hasCrossY = true;
        s.hasCrossX = false;
    } else {
        if (!s.hasCrossX) s.crossX = CentreX(r);
        s.hasCrossX = true;
        s.hasCrossY = false;
    }
    SetFocus(to);
    ShowRingOn(RingWanted() ? to : nullptr);
    NoteMoved();
}

// The ring was on the focus before this frame, for the dialog now in front: the player has seen
// where a key acts.
bool RingWasShownForFront() {
    const State& s = S();
    if (!s.ringOn || s.ringOn != s.focused || s.ringShownAt >= Time::frameCount()) return false;
    GameObject* front = ModalStack::Front();
    return front ? s.ringShownFor.Get() == front : s.ringShownForScreen;
}

void BackKey() {
    if (KeyHandler* front = ModalStack::FrontKeyHandler())
        if (front->HandleBackKey()) return;
    // The screen is the object named "ScreenController"; a scene without one (a menu of its own)
    // answers through whatever takes keys in it.
    if (GameObject* screen = World::Find("ScreenController")) {
        for (KeyHandler* h : screen->GetComponents<KeyHandler>())
            if (h->HandleBackKey()) return;
        return;
    }
    if (KeyHandler* h = World::FindObjectOfType<KeyHandler>()) h->HandleBackKey();
}

NavMove StickMove() {
    State& s = S();
    // The arrows feed the axes too; a held arrow is no stick.
    for (KeyCode k :
         {KeyCode::LeftArrow, KeyCode::RightArrow, KeyCode::UpArrow, KeyCode::DownArrow})
        if (Input::GetKey(k)) {
            s.stickMove = NavMove::None;
            return NavMove::None;
        }
    const float h = Input::GetAxis("Horizontal"), v = Input::GetAxis("Vertical");
    NavMove now = NavMove::None;
    if (std::fabs(h) >= std::fabs(v) && std::fabs(h) >= FocusOwner::kStickThreshold)
        now = h > 0 ? NavMove::Right : NavMove::Left;
    else if (std::fabs(v) > std::fabs(h) && std::fabs(v) >= FocusOwner::kStickThreshold)
        now = v > 0 ? NavMove::Up : NavMove::Down;
    const double t = Time::realtimeSinceStartup();
    const bool fresh = now != s.stickMove;
    s.stickMove = now;
    if (now == NavMove::None) return NavMove::None;
    if (!fresh && t - s.lastStickMoveAt < FocusOwner::kStickRepeatSeconds) return NavMove::None;
    s.lastStickMoveAt = t;
    return now;
}
}  // namespace

Focusable::Focusable() {
    S().all.push_back(this);
}

Focusable::~Focusable() {
    State& s = S();
    std::erase(s.all, this);
    std::erase(s.requests, this);
    if (s.awaited == this) s.awaited = nullptr;
    if (s.focused == this) s.focused = nullptr;
    if (s.ringOn == this) s.ringOn = nullptr;
    for (Remembered& m : s.memory)
        if (m.focus == this) m.focus = nullptr;
}

std::vector<Focusable*> FocusOwner::Candidates() {
    const State& s = S();
    std::vector<Focusable*> out;
    GameObject* front = ModalStack::Front();
    if (!front && !s.screenNavigates) return out;
    for (Focusable* f : s.all) {
        const Component& c = f->focusComponent();
        if (c.destroyed() || c.gameObject().isTemplate()) continue;
        if (!c.gameObject().activeInHierarchy() || !f->CanTakeFocus()) continue;
        if (ScopeOf(*f) != front) continue;
        out.push_back(f);
    }
    return out;
}

void FocusOwner::Focus(Focusable* target) {
    State& s = S();
    if (!target) {
        if (Remembered* m = MemoryFor(nullptr)) m->focus = nullptr;
        return;
    }
    std::erase(s.requests, target);
    s.requests.push_back(target);
    if (s.requests.size() > kMaxRequests) s.requests.erase(s.requests.begin());
    Validate();
}

Focusable* FocusOwner::Focused() {
    Validate();
    return S().focused;
}

Focusable* FocusOwner::Held() {
    return S().focused;
}

GameObject* FocusOwner::FocusedObject() {
    Focusable* f = Focused();
    return f ? &f->focusComponent().gameObject() : nullptr;
}

bool FocusOwner::RingShown() {
    Validate();
    return S().ringOn != nullptr;
}

void FocusOwner::SetScreenNavigates(bool navigates) {
    S().screenNavigates = navigates;
}
bool FocusOwner::ScreenNavigates() {
    return S().screenNavigates;
}

bool FocusOwner::KeyPlayer() {
    return S().keyPlayer || (gIsKeyDevice && gIsKeyDevice());
}
void FocusOwner::SetKeyPlayer(bool keyPlayer) {
    S().keyPlayer = keyPlayer;
}
bool FocusOwner::TouchDetected() {
    return S().touchDetected;
}
void FocusOwner::SetTouchDetected(bool detected) {
    S().touchDetected = detected;
    if (detected) ShowRingOn(nullptr);
}

void FocusOwner::SetMoveListener(void (*listener)()) {
    gMoveListener = listener;
}
void FocusOwner::SetKeyDeviceCheck(bool (*isKeyDevice)()) {
    gIsKeyDevice = isKeyDevice;
}

NavMove FocusOwner::ReadMove() {
    if (Input::GetKeyDown(KeyCode::Escape) || Input::GetKeyDown(KeyCode::JoystickButton1) ||
        Input::GetKeyDown(KeyCode::JoystickButton2) || Input::GetButtonDown("BButton") ||
        Input::GetKeyDown(KeyCode::Home) || Input::GetKeyDown(KeyCode::Menu))
        return NavMove::Cancel;
    if (Input::GetKeyDown(KeyCode::Return) || Input::GetKeyDown(KeyCode::KeypadEnter) ||
        Input::GetKeyDown(KeyCode::JoystickButton0) || Input::GetButtonDown("JoystickButtonClick"))
        return NavMove::Submit;
    if (Input::GetKeyDown(KeyCode::LeftArrow)) return NavMove::Left;
    if (Input::GetKeyDown(KeyCode::RightArrow)) return NavMove::Right;
    if (Input::GetKeyDown(KeyCode::UpArrow)) return NavMove::Up;
    if (Input::GetKeyDown(KeyCode::DownArrow)) return NavMove::Down;
    return StickMove();
}

void FocusOwner::Route() {
    State& s = S();
    const NavMove move = ReadMove();
    if (move == NavMove::None) {
        // The ring follows what the front shows; without a ring the focus is settled lazily.
        if (s.ringOn || RingWanted()) Validate();
        return;
    }
    Validate();
    const bool ringWasShown = RingWasShownForFront();
    s.keyPlayer = true;
    s.touchDetected = false;
    if (ModalStack::AnyUp()) ModalStack::NoteKeysTaken();
    if (move == NavMove::Cancel) {
        BackKey();
        Validate();
        return;
    }
    Validate();  // shows the ring now that the player is on keys
    if (move == NavMove::Submit) {
        Focusable* f = s.focused;
        if (!f) {
            if (KeyHandler* front = ModalStack::FrontKeyHandler()) front->HandleSubmitKey();
            return;
        }
        // A decision is taken only once its focus has been seen.
        if (!ringWasShown && ModalStack::FrontOptions().firstKeyShowsFocus) return;
        f->PressByKey();
        return;
    }
    // The first arrow only shows where the focus is.
    if (!ringWasShown) return;
    Move(move);
}

void FocusOwner::ResetStatics() {
    State& s = S();
    // The focusables outlive a reset (they belong to objects); everything else starts afresh.
    std::vector<Focusable*> all = std::move(s.all);
    s = State{};
    s.all = std::move(all);
}
