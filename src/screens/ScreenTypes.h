#pragma once
// Registers the component kinds and static state of the screens folder; safe to call twice.
void RegisterScreenTypes();
