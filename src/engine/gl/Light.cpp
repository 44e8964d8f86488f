/*
 * Ties each field name to the member of Light that holds its value.
 */
#include "platform/Light.h"

#include "platform/Registration.h"

void Light::Describe(TypeBuilder<Light>& t) {
    t.field("type", &Light::type)
        .field("color", &Light::color)
        .field("intensity", &Light::intensity)
        .field("shadows", &Light::shadows);
}
