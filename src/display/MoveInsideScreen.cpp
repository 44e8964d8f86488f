/*
 * Adds speed to the position on each physics step; a contact or trigger entry flips only speed.x,
 * so y and z motion carry on.
 */
#include "display/MoveInsideScreen.h"

#include "platform/Registration.h"
#include "platform/Transform.h"

void MoveInsideScreen::Describe(TypeBuilder<MoveInsideScreen>& t) {
    t.field("speed", &MoveInsideScreen::speed);
}

void MoveInsideScreen::OnPhysicsStep() {
    transform().SetPosition(transform().position() + speed);
}

void MoveInsideScreen::OnContact(const Contact&) {
    speed.x = -speed.x;
}

void MoveInsideScreen::OnTriggerEnter(Collider&) {
    speed.x = -speed.x;
}
