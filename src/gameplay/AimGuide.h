#pragma once
// Shows where a throw will go: a dotted arc from the ball to where it would first touch
// something, and a marker there. It follows the key aim once keys have aimed or thrown (until
// the pointer is used), and the pointer's drag while it is held when the player has the aim
// guide on. The arc is the flight ThrowArc works out with the impulse and gravity of the throw.
#include <vector>

#include "gameplay/ThrowArc.h"
#include "platform/Component.h"
#include "platform/Math.h"
#include "platform/ObjectRef.h"
#include "platform/TypeRegistry.h"

class AimGuide : public Component {
public:
    /// One dot of the arc (a sprite), copied as many times as the arc needs; hidden itself.
    ObjectRef dot;
    /// Shown where the arc ends.
    ObjectRef marker;
    /// Dots at most: a dot every physics step, two and a half seconds of flight.
    int maxDots = 120;

    /// Shows this swipe (screen points) instead of the player's, as a hint does; `show` false
    /// gives the arc back to the player.
    void ShowSwipe(bool show, const Vector3& touchStart = Vector3(0),
                   const Vector3& touchEnd = Vector3(0));
    /// The arc drawn this frame, if any.
    const ThrowArc* shownArc() const { return shown_ ? &arc_ : nullptr; }

    void OnStart() override;
    void OnLateFrame() override;
    static void Describe(TypeBuilder<AimGuide>& t);

private:
    /// The swipe to show now, by whoever aims: false when nothing is to be shown.
    bool SwipeToShow(Vector3& touchStart, Vector3& touchEnd) const;
    void Hide();

    std::vector<ObjectRef> dots_;
    ThrowArc arc_;
    bool shown_ = false;
    bool hintShown_ = false;
    Vector3 hintStart_{0}, hintEnd_{0};
};
