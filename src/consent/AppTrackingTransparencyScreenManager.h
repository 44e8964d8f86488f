#pragma once
// Places the tracking explainer in its scene: where the platform's tracking status is still
// undetermined it makes the screen from its template; where there is no status to read (the
// desktop, Android) it only says so.
#include "platform/Component.h"
#include "platform/ObjectRef.h"
#include "platform/TypeRegistry.h"

class AppTrackingTransparencyScreenManager : public Component {
public:
    /// The template of the screen ("AppTrackingTransparencyScreen").
    ObjectRef screenTemplate;

    void OnStart() override;

    static void Describe(TypeBuilder<AppTrackingTransparencyScreenManager>& t);
};
