/*
 * Slides a section between its resting place and the centre of the view, and gives key focus to
 * its starting button. Show and Hide share two flags that drop repeated requests, and each starts
 * a tween that reports back by method name. The end of a hide slide deactivates the object.
 */
#include "screens/SectionController.h"

#include <string>

#include "platform/FocusOwner.h"
#include "platform/GameObject.h"
#include "platform/SceneManager.h"
#include "platform/Screen.h"
#include "platform/Time.h"
#include "platform/Trace.h"
#include "platform/Tween.h"
#include "platform/TypeRegistry.h"
#include "widgets/ButtonController.h"
#include "widgets/GenericButton.h"

// The tweens below name onDoneShowing and onDoneHiding as strings, so those strings and these
// entries must be renamed together.
void SectionController::Describe(TypeBuilder<SectionController>& t) {
    t.field("initialAction", &SectionController::initialAction)
        .field("activeButton", &SectionController::activeButton)
        .call("Show", &SectionController::Show)
        .call("Hide", &SectionController::Hide)
        .call("Deactivate", &SectionController::Deactivate)
        .call("onDoneHiding", &SectionController::onDoneHiding)
        .call("onDoneShowing", &SectionController::onDoneShowing)
        .call("ActivateButtonController", &SectionController::ActivateButtonController)
        .call("AdjustPositions", &SectionController::AdjustPositions)
        .call("ShowTitleBoard", &SectionController::ShowTitleBoard);
}

void SectionController::OnCreate() {
    initialPosition = transform().position();
}

// An empty initialAction means there is nothing to run.
void SectionController::OnStart() {
    if (!initialAction.empty()) Invoke(OpName(initialAction), 0);
}

void SectionController::Show() {
    gameObject().SetActive(true);
    // Both flags start true, so the first Show passes although isVisible is already set; a second
    // one stops here, after making sure the object is active.
    if (isVisible && !isFirstAction) return;
    isVisible = true;
    isFirstAction = false;
    startDisplayTime = static_cast<float>(Time::time());
    TraceVisibility(true);
    // A hide slide still under way must stop first, or its completion would deactivate the section
    // being shown.
    Tweens::Stop(gameObject());
    TweenSettings s;
    s.time = kSlideSeconds;
    s.onComplete = "onDoneShowing";
    Tweens::MoveTo(gameObject(), Vector3(0, 0, initialPosition.z), s);
}

void SectionController::Hide() {
    if (!isVisible && !isFirstAction) return;
    isVisible = false;
    isFirstAction = false;
    TraceVisibility(false);
    Tweens::Stop(gameObject());
    TweenSettings s;
    s.time = kSlideSeconds;
    s.onComplete = "onDoneHiding";
    Tweens::MoveTo(gameObject(), initialPosition, s);
}

void SectionController::Deactivate() {
    gameObject().SetActive(false);
}
void SectionController::onDoneHiding() {
    Deactivate();
}
void SectionController::onDoneShowing() {}
void SectionController::ShowTitleBoard() {}

void SectionController::ActivateButtonController() {
    // Looked up again on each call, even when there is no button to focus.
    buttonController = GetComponent<ButtonController>();
    GenericButton* first = activeButton.Get();
    if (!first) return;
    if (ButtonController* navigator = buttonController.Get())
        navigator->SetActiveButton(first);
    else
        FocusOwner::Focus(first);
}

void SectionController::OnFrame() {
    // The stored size starts at 0 by 0, so the first frame with a real screen size also runs the
    // layout.
    if (Screen::width() != lastScreenWidth || Screen::height() != lastScreenHeight)
        AdjustPositions();
}

// An override must store the size too, or OnFrame will call it again every frame.
void SectionController::AdjustPositions() {
    lastScreenWidth = Screen::width();
    lastScreenHeight = Screen::height();
}

void SectionController::TraceVisibility(bool shown) const {
    Trace::Event(shown ? "screen shown" : "screen hidden",
                 {{"screen", SceneManager::ActiveSceneName()}, {"section", name()}});
}
