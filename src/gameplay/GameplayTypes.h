#pragma once
// Registers the gameplay component kinds; safe to call twice.
void RegisterGameplayTypes();
