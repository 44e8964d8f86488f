/*
 * Compares the main camera's aspect with a target whenever the screen size changes, and switches
 * the panel to match. The last size handled is kept in resolution, so frames without a change do
 * no more work.
 */
#include "display/PillarBox.h"

#include "platform/AspectRatioFitter.h"
#include "platform/Camera.h"
#include "platform/GameObject.h"
#include "platform/Screen.h"

void PillarBox::OnCreate() {
    if (const auto* fitter = gameObject().GetComponentInChildren<AspectRatioFitter>(true))
        targetAspectRatio = fitter->aspectRatio;
}

void PillarBox::OnFrame() {
    Vector2 size(static_cast<float>(Screen::width()), static_cast<float>(Screen::height()));
    if (size == resolution) return;
    Camera* cam = Camera::main();
    // Without a camera there is nothing to measure; the size is taken once one exists.
    if (!cam) return;
    // Recorded only after a camera was found, so a frame without one is tried again.
    resolution = size;
    thisDeviceAspectRatio = cam->aspect();
    GameObject* p = panel.Get();
    if (!p) return;
    // With the target at 0.5625, an aspect of 0.45 hides the panel and 0.75 shows it. Clearing
    // deactivatePanelWhenUnderTarget prevents the hiding, but not the showing.
    if (thisDeviceAspectRatio < targetAspectRatio) {
        if (p->activeSelf() && deactivatePanelWhenUnderTarget) p->SetActive(false);
    } else if (!p->activeSelf()) {
        p->SetActive(true);
    }
}

void PillarBox::Describe(TypeBuilder<PillarBox>& t) {
    t.field("targetAspectRatio", &PillarBox::targetAspectRatio)
        .field("panel", &PillarBox::panel)
        .field("deactivatePanelWhenUnderTarget", &PillarBox::deactivatePanelWhenUnderTarget);
}
