/*
 * Switches the prompt objects, which are this object's children, on and off and gives them the
 * wording for the device in use. The wish is worked out afresh each late frame, but the children
 * are touched only when the outcome changes.
 */
#include "gameplay/KeyPrompts.h"

#include "display/Util.h"
#include "gameplay/GameController.h"
#include "gameplay/KeyThrow.h"
#include "platform/GameObject.h"
#include "platform/TextMesh.h"

namespace {
constexpr const char* kKeyboard = "\u2190 \u2192  AIM      \u2191 \u2193  HEIGHT\nSPACE  THROWS";
constexpr const char* kController = "STICK OR D-PAD  AIMS\nA  THROWS";
constexpr const char* kRemote = "\u2190 \u2192  AIM      \u2191 \u2193  HEIGHT\nSELECT  THROWS";
}  // namespace

void KeyPrompts::Describe(TypeBuilder<KeyPrompts>&) {}

const char* KeyPrompts::Text() {
    // Asked first, so a controller used on a TV gets the controller's wording.
    if (KeyThrow::controllerUsed) return kController;
    return Util::isTV() ? kRemote : kKeyboard;
}

void KeyPrompts::OnStart() {
    Show(false);
}

void KeyPrompts::OnLateFrame() {
    bool wanted = KeyThrow::KeysInUse();
    // Over the end of the round's card and the pause board they would only be in the way.
    Show(wanted && !GameController::GamePaused && !GameController::hasGameEnded);
}

void KeyPrompts::Show(bool shown) {
    const char* text = shown ? Text() : nullptr;
    // Comparing pointers is enough, as Text returns one of three constants. Without applied_, the
    // first Show(false) would match the initial null and leave the children as they were.
    if (applied_ && text == shownText_) return;
    applied_ = true;
    shownText_ = text;
    for (Transform* child : transform().children()) {
        child->gameObject().SetActive(shown);
        if (auto* mesh = child->gameObject().GetComponent<TextMesh>(); mesh && text)
            mesh->SetText(text);
    }
}
