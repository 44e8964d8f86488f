/*
 * Gathers the GenericButton components among direct children, in child order, and remembers which
 * one was last asked for. OnStart takes the controller's own children and asks the focus owner for
 * the first, while AddButtons appends those of another container. The focus itself is not stored
 * here, so active() compares the owner's answer with the list.
 */
#include "widgets/ButtonController.h"

#include <algorithm>

#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/TextMesh.h"
#include "platform/TypeRegistry.h"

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

void ButtonController::OnStart() {
    for (Transform* child : transform().children())
        if (auto* button = child->gameObject().GetComponent<GenericButton>())
            listOfButtons.emplace_back(button);
    // An activeButton already set is kept, and no focus is asked for.
    if (!activeButton && !listOfButtons.empty()) SetActiveButton(listOfButtons.front().Get());
}

void ButtonController::AddButtons(GameObject* container) {
    if (!container) return;
    for (Transform* child : container->transform().children())
        if (auto* button = child->gameObject().GetComponent<GenericButton>())
            listOfButtons.emplace_back(button);
    // This only records the button; the focus owner is not told.
    if (!activeButton && !listOfButtons.empty()) activeButton = listOfButtons.front();
}

void ButtonController::SetActiveButton(GenericButton* button) {
    // Requests made before OnCreate has set the flag are dropped.
    if (!isControllerAvailable || !button) return;
    activeButton = button;
    FocusOwner::Focus(button);
}

void ButtonController::UnhighlightAll() {}

GenericButton* ButtonController::active() const {
    auto* focused = dynamic_cast<GenericButton*>(FocusOwner::Focused());
    // With no focus, an emptied reference in the list would also match null, hence the extra test
    // of focused below.
    const bool listed = std::any_of(listOfButtons.begin(), listOfButtons.end(),
                                    [focused](const auto& ref) { return ref.Get() == focused; });
    return focused && listed ? focused : activeButton.Get();
}

void ButtonController::HandleButtonClick(GenericButton& button) {
    Log::Debug("ButtonController: {} clicked", button.name());
}
