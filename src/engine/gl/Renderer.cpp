/*
 * Gives a renderer zero-sized bounds at its transform's position and describes its sorting and
 * shadow fields for registration.
 */
#include "platform/Renderer.h"

#include "platform/Registration.h"

Bounds Renderer::bounds() const {
    return Bounds{transform().position(), Vector3(0)};
}

void Renderer::Describe(TypeBuilder<Renderer>& t) {
    t.field("sortingOrder", &Renderer::sortingOrder)
        .field("castShadows", &Renderer::castShadows)
        .field("receiveShadows", &Renderer::receiveShadows);
}
