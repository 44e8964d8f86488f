/*
 * Supplies defaults for the click protocol, so a handler overrides only the steps it needs: the
 * yes-or-no steps answer false, meaning not handled, and the two click notices just log the
 * object's path at debug level.
 */
#include "widgets/IButtonHandler.h"

#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/TypeRegistry.h"

void IButtonHandler::Describe(TypeBuilder<IButtonHandler>&) {}

bool IButtonHandler::HandleButtonDown(GenericButton&) {
    return false;
}
void IButtonHandler::HandleButtonPreClick(GenericButton&) {
    Log::Debug("{}: button pre-click", gameObject().path());
}
void IButtonHandler::HandleButtonClick(GenericButton&) {
    Log::Debug("{}: button click", gameObject().path());
}
bool IButtonHandler::HandleTabbingLeft(GenericButton&) {
    return false;
}
bool IButtonHandler::HandleTabbingRight(GenericButton&) {
    return false;
}
bool IButtonHandler::HandleTabbingUp(GenericButton&) {
    return false;
}
bool IButtonHandler::HandleTabbingDown(GenericButton&) {
    return false;
}
