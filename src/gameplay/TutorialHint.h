#pragma once
// The first level's hint: once, a fingertip drags a good throw from the ball (one that reaches
// the middle of the cans) while the aim guide draws the arc that drag gives, then the hint rests
// as the swipe picture and its line. The picture and the line stand where a drag's arc runs
// up from the ball, so they show only while nothing is dragged. A player who starts a drag, or
// plays by keys (a TV always does), has no use for the drag: it steps aside.
#include <vector>

#include "platform/Component.h"
#include "platform/Math.h"
#include "platform/ObjectRef.h"
#include "platform/TypeRegistry.h"

class TutorialHint : public Component {
public:
    /// The fingertip that drags; the picture of a swipe that rests after the drag.
    ObjectRef finger;
    ObjectRef swipePicture;
    /// The line that names the hint (its text and its shadow).
    std::vector<ObjectRef> line;
    /// The drag's parts, in real seconds: the finger appears, drags, and holds at the end.
    float appearSeconds = 0.4f;
    float dragSeconds = 1.1f;
    float holdSeconds = 1.6f;

    /// The swipe (screen pixels, from the ball on the screen) that throws at the middle of the
    /// cans still standing; false when there is no ball in hand or nothing stands.
    static bool GoodDrag(Vector3& touchStart, Vector3& touchEnd);

    void OnStart() override;
    void OnFrame() override;
    void OnDisable() override;
    static void Describe(TypeBuilder<TutorialHint>& t);

private:
    void EndDrag();
    void PlaceFinger(const Vector3& screenPoint);
    void ShowResting(bool shown);

    bool dragging_ = false;
    float elapsed_ = 0;
    Vector3 from_{0}, to_{0};
};
