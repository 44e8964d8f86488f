#include "widgets/WidgetTypes.h"

#include "platform/Registration.h"
#include "widgets/CountingText.h"
#include "widgets/EndStarScript.h"
#include "widgets/SliderBar.h"

void RegisterWidgetTypes() {
    if (TypeRegistry::Of<SliderBar>()) return;
    TypeRegistry::Register<CountingText, Component>("CountingText");
    TypeRegistry::Register<EndStarScript, Component>("EndStarScript");
    TypeRegistry::Register<SliderBar, Component>("SliderBar");
}
