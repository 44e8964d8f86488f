#pragma once
// Registers the games-service front's kinds and static state; safe to call twice.
void RegisterServicesTypes();
