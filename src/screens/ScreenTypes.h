#pragma once
// Registers the component kinds of the screens folder; safe to call twice.
void RegisterScreenTypes();
