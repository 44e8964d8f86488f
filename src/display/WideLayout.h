#pragma once
// A second arrangement of a panel for wide screens: on a screen at least `wideAspectRatio` wide
// (width / height) the listed objects move to their wide local places (and scales, where one is
// given), the `wideOnly` objects show and the `tallOnly` ones hide; on a narrower screen
// everything is back where the scene put it. A panel laid out as a column for a phone thereby
// uses the width of a landscape screen.
#include <vector>

#include "platform/Component.h"
#include "platform/Math.h"
#include "platform/ObjectRef.h"
#include "platform/TypeRegistry.h"

class WideLayout : public Component {
public:
    float wideAspectRatio = 1.2f;
    std::vector<ObjectRef> objects;
    std::vector<Vector3> widePositions;
    /// One per object, or fewer: only objects with an entry other than (0, 0, 0) are scaled (the
    /// others may be animated, as stars that grow are).
    std::vector<Vector3> wideScales;
    std::vector<ObjectRef> wideOnly;
    std::vector<ObjectRef> tallOnly;

    void OnCreate() override;
    void OnStart() override;
    void OnFrame() override;
    /// Arranges the panel for the screen as it is now (also by name).
    void Apply();
    /// Whether the screen is wide enough for the wide arrangement.
    bool IsWide() const;

    static void Describe(TypeBuilder<WideLayout>& t);

private:
    struct Place {
        Vector3 position, scale;
    };
    std::vector<Place> tallPlaces_;
    int appliedWidth_ = 0, appliedHeight_ = 0;
};
