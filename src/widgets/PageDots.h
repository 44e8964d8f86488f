#pragma once
// Which page of a paging plane is shown, as a row of dots: the object's sprite children are the
// dots, one per page (spare ones hide), laid side by side `spacing` apart about the object; the
// dot of the page shown (or being turned to) takes `onColor`, the others `offColor`.
#include "platform/Component.h"
#include "platform/Math.h"
#include "platform/ObjectRef.h"
#include "platform/TypeRegistry.h"

class SwipingPlane;

class PageDots : public Component {
public:
    ComponentRef<SwipingPlane> plane;
    float spacing = 0.3f;
    Color onColor{1.0f, 0.82f, 0.24f, 1.0f};
    Color offColor{1, 1, 1, 0.45f};

    void OnStart() override;
    void OnLateFrame() override;
    /// The page whose dot is lit (0-based), -1 before the first frame.
    int shownPage() const { return shown_; }

    static void Describe(TypeBuilder<PageDots>& t);

private:
    void Arrange();
    int shown_ = -1;
    int pages_ = -1;
};
