/*
 * Keeps the object's plane parallel to the screen each frame and clears the colour on its first
 * child's renderer.
 */
#include "gameplay/GlowPlaneOrient.h"

#include "platform/Camera.h"
#include "platform/GameObject.h"
#include "platform/Renderer.h"

void GlowPlaneOrient::OnFrame() {
    Camera* cam = m_Camera.Get();
    if (!cam) cam = Camera::main();
    if (!cam) return;
    Transform& ct = cam->transform();
    // The view direction is negated, not aimed at the camera's position, so the tilt is the same
    // anywhere on screen.
    transform().SetRotation(math::LookRotation(-ct.forward(), ct.up()));
    if (transform().childCount() > 0)
        if (auto* r = transform().GetChild(0)->gameObject().GetComponent<Renderer>())
            r->SetColor(Color(0, 0, 0, 0));
}

void GlowPlaneOrient::Describe(TypeBuilder<GlowPlaneOrient>& t) {
    t.field("m_Camera", &GlowPlaneOrient::m_Camera);
}
