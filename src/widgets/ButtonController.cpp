/*
 * Moves a highlight between buttons by arrow keys or stick and presses the active one. OnStart and
 * AddButtons collect the buttons; each frame OnFrame reads the input, Move asks the active button
 * where to go, and FindActive settles on the first usable candidate. Touch suspends all this, and
 * so does a dialog that does not own the active button.
 */
#include "widgets/ButtonController.h"

#include <fmt/format.h>
#include <cmath>

#include "audio/SoundFxManager.h"
#include "display/Util.h"
#include "platform/CanvasKeyFocus.h"
#include "platform/GameObject.h"
#include "platform/Input.h"
#include "platform/Log.h"
#include "platform/TextMesh.h"
#include "platform/Time.h"
#include "platform/TypeRegistry.h"
#include "screens/GenericDialogController.h"

void ButtonController::Describe(TypeBuilder<ButtonController>& t) {
    t.field("listOfButtons", &ButtonController::listOfButtons)
        .field("activeButton", &ButtonController::activeButton)
        .field("hTextMesh", &ButtonController::hTextMesh)
        .field("vTextMesh", &ButtonController::vTextMesh)
        .call("AddButtons", &ButtonController::AddButtons);
}

void ButtonController::OnCreate() {
    isControllerAvailable = true;
}

// Looks at direct children alone and adds them to whatever the list already holds. A preset
// activeButton is kept.
void ButtonController::OnStart() {
    for (Transform* child : transform().children())
        if (auto* button = child->gameObject().GetComponent<GenericButton>())
            listOfButtons.emplace_back(button);
    if (!activeButton && !listOfButtons.empty()) SetActiveButton(listOfButtons.front().Get());
}

void ButtonController::AddButtons(GameObject* container) {
    if (!container) return;
    for (Transform* child : container->transform().children())
        if (auto* button = child->gameObject().GetComponent<GenericButton>())
            listOfButtons.emplace_back(button);
    // Unlike OnStart, this only notes the button: it is not highlighted, and touch does not
    // prevent the choice.
    if (!activeButton && !listOfButtons.empty()) activeButton = listOfButtons.front();
}

void ButtonController::SetActiveButton(GenericButton* button) {
    // Under touch nothing changes, neither the highlight nor activeButton.
    if (isTouchDetected || Util::IsTouchDetected()) return;
    UnhighlightAll();
    if (!isControllerAvailable) return;
    activeButton = button;
    if (button) button->Highlight();
}

void ButtonController::UnhighlightAll() {
    for (const auto& ref : listOfButtons) {
        GenericButton* b = ref.Get();
        // Hidden or disabled buttons are left as they are.
        if (b && b->gameObject().activeInHierarchy() && b->IsEnabled()) b->Unhighlight();
    }
}

// Takes the first button in list order that is set, visible and enabled, or returns null. Without
// shouldSetAsActive it only looks. It does not unlight the previous button; Move does that
// beforehand.
GenericButton* ButtonController::FindActive(const std::vector<ComponentRef<GenericButton>>& buttons,
                                            bool shouldSetAsActive) {
    for (const auto& ref : buttons) {
        GenericButton* b = ref.Get();
        if (!b || !b->gameObject().activeInHierarchy() || !b->IsEnabled()) continue;
        if (shouldSetAsActive) {
            activeButton = b;
            b->Highlight();
        }
        return b;
    }
    return nullptr;
}

void ButtonController::HandleButtonClick(GenericButton& button) {
    Log::Debug("ButtonController: {} clicked", button.name());
}

bool ButtonController::BlockedByDialog() const {
    // A canvas dialog in front (consent, notice, rate prompt) takes the keys itself.
    if (CanvasKeyFocus::HoldsKeys()) return true;
    if (!GenericDialogController::isDialogVisible) return false;
    GenericButton* b = activeButton.Get();
    // Compared as plain components: the widgets never name the dialog's own type, so they link
    // without the screens (also in the sanitizer build, which checks casts by type).
    const Component* dialog = GenericDialogController::currentlyVisibleDialog.GetComponent();
    const Component* owner = b ? static_cast<const Component*>(b->handler()) : nullptr;
    // While a dialog is visible, keys pass only if the active button reports to that dialog. With
    // no active button they are blocked, so nothing behind the dialog can react.
    return !b || owner != dialog;
}

void ButtonController::Move(bool vertical, bool backward) {
    GenericButton* b = activeButton.Get();
    if (!b) return;
    b->Unhighlight();
    // The preferred direction first, then the other list of the same sense.
    auto& first = backward ? (vertical ? b->tabbingUp : b->tabbingLeft)
                           : (vertical ? b->tabbingDown : b->tabbingRight);
    auto& second = backward ? (vertical ? b->tabbingLeft : b->tabbingUp)
                            : (vertical ? b->tabbingRight : b->tabbingDown);
    // The button's own handling has the first say, and true ends the search. Otherwise a move
    // right tries tabbingRight, then tabbingDown; a move up tries tabbingUp, then tabbingLeft.
    bool handled = backward ? (vertical ? b->HandleTabbingUp() : b->HandleTabbingLeft())
                            : (vertical ? b->HandleTabbingDown() : b->HandleTabbingRight());
    if (!handled && !FindActive(first, true)) FindActive(second, true);
    if (SoundFxManager* sound = SoundFxManager::GetInstance()) sound->Play(sound->joystickNavSound);
}

void ButtonController::OnFrame() {
    if (Util::IsTouchDetected()) {
        isTouchDetected = true;
        return;
    }
    // Runs in the first frame after a touch ends, as the flag is cleared right below. activeButton
    // is kept, so the keys go on from there.
    if (isTouchDetected) UnhighlightAll();
    isTouchDetected = false;

    if (!isControllerAvailable || BlockedByDialog()) return;

    float h = Input::GetAxis("Horizontal");
    float v = Input::GetAxis("Vertical");
    const float now = static_cast<float>(Time::timeSinceLevelLoad());
    const float dt = now - lastJoystickMoveTime;
    if (hTextMesh) hTextMesh->SetText(fmt::format("H={} V={} DT={}", h, v, dt));

    auto sameSign = [](float a, float b) { return a != 0 && b != 0 && (a > 0) == (b > 0); };
    // Slows a held stick to one step per kRepeatSeconds. Zero never counts as the same sign, so
    // letting go and pushing again, or reversing, is answered at once.
    if (dt < kRepeatSeconds && (sameSign(h, previousXAxisValue) || sameSign(v, previousYAxisValue)))
        return;
    // A diagonal push counts as its stronger axis: h 0.7 with v 0.4 leaves v at 0. The trimmed
    // values are what the next frame compares with.
    if (std::abs(h) > std::abs(v)) v = 0;
    if (std::abs(h) < std::abs(v)) h = 0;
    previousXAxisValue = h;
    previousYAxisValue = v;

    const bool upKey = Input::GetKeyDown(KeyCode::UpArrow);
    const bool downKey = Input::GetKeyDown(KeyCode::DownArrow);
    // Left and up both mean backward, and positive v is up. One branch at most runs, so a frame
    // moves one step. On an exact diagonal both axes survive and the vertical one decides.
    if (Input::GetKeyDown(KeyCode::LeftArrow) || upKey || h < -kStickThreshold ||
        v > kStickThreshold) {
        lastJoystickMoveTime = now;
        Move(upKey || v > 0, true);
    } else if (Input::GetKeyDown(KeyCode::RightArrow) || downKey || h > kStickThreshold ||
               v < -kStickThreshold) {
        lastJoystickMoveTime = now;
        Move(downKey || v < 0, false);
    }

    if ((Input::GetKeyDown(KeyCode::Return) || Input::GetKeyDown(KeyCode::KeypadEnter) ||
         Input::GetButtonDown("JoystickButtonClick")) &&
        !Util::IsTouchDetected()) {
        if (GenericButton* b = activeButton.Get()) b->HandleKeyDownFromNonTouch();
        // Restarts the repeat delay, so a stick still held over does not move on right after the
        // press. The press itself comes after any move in this frame and acts on the newly active
        // button.
        lastJoystickMoveTime = now;
    }
}
