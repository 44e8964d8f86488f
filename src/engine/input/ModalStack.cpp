/*
 * Keeps the dialogs that are up in one shared list and works out from it which of them is in
 * front. Push and Remove edit the list. The queries read it through Entries(), which first drops
 * dialogs whose object is gone, so a dialog destroyed without a Remove stops counting by itself.
 * The front is not stored: it is found anew for each question, by draw order and then by push
 * order.
 */
#include "platform/ModalStack.h"

#include <algorithm>
#include <cstdint>

#include "platform/GameObject.h"
#include "platform/StaticReset.h"
#include "platform/Time.h"

namespace {
struct Entry {
    ObjectRef dialog;
    // Only used while the dialog's object lives: a handler lives on it or outlives it.
    KeyHandler* back = nullptr;
    ModalOptions options;
    std::uint64_t order = 0;  // push order, for equals in draw order
};

struct State {
    std::vector<Entry> entries;
    std::uint64_t pushes = 0;
    // Frame of the last NoteKeysTaken; -1 until there is one.
    long long keysTakenAt = -1;
};

State& S() {
    static State& s = []() -> State& {
        static State state;
        StaticReset::Register([] { ModalStack::ResetStatics(); });
        return state;
    }();
    return s;
}

bool Live(const Entry& e) {
    const GameObject* o = e.dialog.Get();
    return o && !o->destroyed();
}

// Drops dialogs whose object is gone (destroyed, or with the scene it lived in).
std::vector<Entry>& Entries() {
    auto& v = S().entries;
    std::erase_if(v, [](const Entry& e) { return !Live(e); });
    return v;
}

// The higher draw order is in front; between equals the later push wins. With draw order 5 pushed
// first and second, the second is in front.
bool InFrontOf(const Entry& a, const Entry& b) {
    if (a.options.drawOrder != b.options.drawOrder)
        return a.options.drawOrder > b.options.drawOrder;
    return a.order > b.order;
}

const Entry* FrontEntry() {
    const Entry* front = nullptr;
    for (const Entry& e : Entries())
        if (!front || InFrontOf(e, *front)) front = &e;
    return front;
}

Entry* Find(const GameObject& dialog) {
    for (Entry& e : Entries())
        if (e.dialog.Get() == &dialog) return &e;
    return nullptr;
}
}  // namespace

void ModalStack::Push(GameObject& dialog, KeyHandler* back, ModalOptions options) {
    // Pushing a dialog again updates its handler and options but keeps its push order, so it does
    // not jump ahead of equals.
    if (Entry* e = Find(dialog)) {
        e->back = back;
        e->options = options;
        return;
    }
    S().entries.push_back({dialog.ref(), back, options, ++S().pushes});
}

void ModalStack::Remove(const GameObject& dialog) {
    std::erase_if(S().entries, [&](const Entry& e) { return e.dialog.Get() == &dialog; });
}

bool ModalStack::AnyUp() {
    return !Entries().empty();
}

// Stays true for the rest of a frame in which keys were noted as taken, even if the last dialog
// has gone by then.
bool ModalStack::InFront() {
    return AnyUp() || S().keysTakenAt == Time::frameCount();
}

GameObject* ModalStack::Front() {
    const Entry* e = FrontEntry();
    return e ? e->dialog.Get() : nullptr;
}

bool ModalStack::IsUp(const GameObject& dialog) {
    return Find(dialog) != nullptr;
}

bool ModalStack::IsFront(const GameObject& dialog) {
    return Front() == &dialog;
}

// Walks from the object itself up through its parents, so the nearest enclosing dialog wins when
// dialogs are nested.
GameObject* ModalStack::DialogOf(const GameObject& object) {
    const std::vector<Entry>& up = Entries();
    if (up.empty()) return nullptr;
    for (const Transform* t = &object.transform(); t; t = t->parent())
        for (const Entry& e : up)
            if (e.dialog.Get() == &t->gameObject()) return e.dialog.Get();
    return nullptr;
}

bool ModalStack::Reaches(const GameObject& object) {
    GameObject* front = Front();
    return !front || DialogOf(object) == front;
}

std::vector<GameObject*> ModalStack::Dialogs() {
    std::vector<const Entry*> sorted;
    for (const Entry& e : Entries()) sorted.push_back(&e);
    std::stable_sort(sorted.begin(), sorted.end(),
                     [](const Entry* a, const Entry* b) { return InFrontOf(*b, *a); });
    std::vector<GameObject*> out;
    for (const Entry* e : sorted) out.push_back(e->dialog.Get());
    return out;
}

// Null means either no dialog or a front dialog pushed without a handler.
KeyHandler* ModalStack::FrontKeyHandler() {
    const Entry* e = FrontEntry();
    return e ? e->back : nullptr;
}

ModalOptions ModalStack::FrontOptions() {
    const Entry* e = FrontEntry();
    return e ? e->options : ModalOptions{};
}

std::string ModalStack::Describe() {
    std::string out;
    for (GameObject* d : Dialogs()) {
        if (!out.empty()) out += " > ";
        out += d->name();
    }
    return out;
}

void ModalStack::NoteKeysTaken() {
    S().keysTakenAt = Time::frameCount();
}

void ModalStack::ResetStatics() {
    S() = State{};
}
