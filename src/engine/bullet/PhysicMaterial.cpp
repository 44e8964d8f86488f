/*
 * Reads a physic material from a list of two numbers, friction first.
 */
#include "platform/PhysicMaterial.h"

bool FieldCodec<PhysicMaterial>::Read(PhysicMaterial& out, const FieldReader& in) {
    if (in.ListSize() != 2) {
        in.Fail("expected [friction, bounciness]");
        return false;
    }
    double values[2];
    for (std::size_t i = 0; i < 2; ++i) {
        if (!in.Element(i)->ReadNumber(values[i]) || !(values[i] >= 0)) {
            in.Fail("friction and bounciness must be numbers of at least 0");
            return false;
        }
    }
    // The output is written only after both numbers have passed, so a failed read leaves the
    // caller's material as it was.
    out.friction = static_cast<float>(values[0]);
    out.bounciness = static_cast<float>(values[1]);
    return true;
}
