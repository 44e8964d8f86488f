#pragma once
// The pop-up of a won extra ball (or an escape): grows as far as the view holds it, fades out
// and removes itself.
#include "platform/Component.h"
#include "platform/TypeRegistry.h"

class xtraPopUp : public Component {
public:
    void OnStart() override;
    void OnGrown();
    void OnFaded();
    static void Describe(TypeBuilder<xtraPopUp>& t);

private:
    /// Places the pop-up inside the view and under the score card; returns the scale to grow to.
    float FitToView();
};
