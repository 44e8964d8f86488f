/*
 * Measures each drag from press to release and removes the object when the drag was long enough.
 */
#include "gameplay/TutorialDestroy.h"

#include <glm/geometric.hpp>

#include "platform/GameObject.h"
#include "platform/Input.h"
#include "platform/Screen.h"
#include "platform/World.h"

void TutorialDestroy::OnFrame() {
    if (Input::GetMouseButtonDown(0)) startPos = Vector2(Input::mousePosition());
    if (!Input::GetMouseButtonUp(0)) return;
    float height = static_cast<float>(Screen::height());
    // Dividing by the height makes the test independent of resolution: on a 1000 pixel high screen
    // 200 pixels is not enough and 201 is. Direction does not matter, and the height test avoids
    // dividing by zero.
    if (height > 0 && glm::distance(Vector2(Input::mousePosition()), startPos) / height > 0.2f)
        destroyTutorial();
}

void TutorialDestroy::destroyTutorial() {
    World::Destroy(&gameObject());
}

void TutorialDestroy::Describe(TypeBuilder<TutorialDestroy>& t) {
    t.field("startPos", &TutorialDestroy::startPos)
        .call("destroyTutorial", &TutorialDestroy::destroyTutorial);
}
