#pragma once
// The pop-up of a won extra ball (or an escape): grows as far as the view holds it, fades out
// and removes itself.
#include "platform/Component.h"
#include "platform/Math.h"
#include "platform/TypeRegistry.h"

class xtraPopUp : public Component {
public:
    /// 0 just under the score card; 1 a row lower, for a pop-up that may come with another.
    float rowsBelowCard = 0;
    void OnCreate() override;
    void OnStart() override;
    void OnGrown();
    void OnFaded();
    static void Describe(TypeBuilder<xtraPopUp>& t);

private:
    /// Places the pop-up inside the view and under the score card; returns the scale to grow to.
    float FitToView();
    Vector3 madeScale_{1};  // unseen until placed: it may be made where it cannot stay
};
