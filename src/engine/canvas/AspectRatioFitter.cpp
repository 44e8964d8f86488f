/*
 * Exposes the fitter's mode and ratio to the type registry as fields.
 */
#include "platform/AspectRatioFitter.h"

#include "platform/Registration.h"

void AspectRatioFitter::Describe(TypeBuilder<AspectRatioFitter>& t) {
    t.field("aspectMode", &AspectRatioFitter::aspectMode)
        .field("aspectRatio", &AspectRatioFitter::aspectRatio);
}
