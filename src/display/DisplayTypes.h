#pragma once
// Registers the display component kinds (utilities and small effects); safe to call twice.
void RegisterDisplayTypes();
