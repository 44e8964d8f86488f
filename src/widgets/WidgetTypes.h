#pragma once
// Registers the widget kinds (counters, stars and bars); safe to call twice.
void RegisterWidgetTypes();
