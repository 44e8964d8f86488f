#pragma once
// A screen's or dialog's list of buttons for key and controller navigation, kept for the scenes
// that name one: the key focus itself belongs to the one focus owner of the interface
// (platform/FocusOwner.h), which moves it over every button in view by neighbours and geometry.
// Setting the active button here asks the owner to focus it.
#include <vector>

#include "platform/Component.h"
#include "platform/ObjectRef.h"
#include "widgets/GenericButton.h"

class TextMesh;

class ButtonController : public Component {
public:
    static void Describe(TypeBuilder<ButtonController>& t);
    void OnCreate() override;
    void OnStart() override;

    /// Appends the buttons among the container's direct children; the first is asked for when
    /// none is.
    void AddButtons(GameObject* container);
    /// Asks the focus owner to focus the button (at once, or when its dialog comes to the front).
    void SetActiveButton(GenericButton* button);
    /// The rings are the focus owner's: nothing to do here.
    void UnhighlightAll();
    void HandleButtonClick(GenericButton& button);
    /// The focused button when it is one of this controller's; else the last one asked for.
    GenericButton* active() const;

    std::vector<ComponentRef<GenericButton>> listOfButtons;
    ComponentRef<GenericButton> activeButton;
    bool isControllerAvailable = false;
    ComponentRef<TextMesh> hTextMesh;
    ComponentRef<TextMesh> vTextMesh;
};
