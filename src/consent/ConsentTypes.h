#pragma once
// Registers the consent layer's kinds and static state; safe to call twice.
void RegisterConsentTypes();
