#include "display/PillarBox.h"

#include "platform/Camera.h"
#include "platform/GameObject.h"
#include "platform/Screen.h"

void PillarBox::OnFrame() {
    Vector2 size(static_cast<float>(Screen::width()), static_cast<float>(Screen::height()));
    if (size == resolution) return;
    resolution = size;
    Camera* cam = Camera::main();
    if (!cam) return;
    thisDeviceAspectRatio = cam->aspect();
    GameObject* p = panel.Get();
    if (!p) return;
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
