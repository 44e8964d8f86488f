/*
 * Shows a banner at the foot of the safe area while a demo plays and switches its object off
 * otherwise. It is placed at the start, then again in a late frame when the screen size differs
 * from the stored one.
 */
#include "gameplay/DemoRibbon.h"

#include <algorithm>

#include "gameplay/RoundDemo.h"
#include "platform/Camera.h"
#include "platform/GameObject.h"
#include "platform/Registration.h"
#include "platform/Screen.h"
#include "platform/World.h"

void DemoRibbon::Describe(TypeBuilder<DemoRibbon>& t) {
    t.field("width", &DemoRibbon::width)
        .field("lift", &DemoRibbon::lift)
        .field("wideScale", &DemoRibbon::wideScale);
}

void DemoRibbon::OnStart() {
    gameObject().SetActive(RoundDemo::active());
    if (RoundDemo::active()) Place();
}

void DemoRibbon::OnLateFrame() {
    if (static_cast<float>(Screen::width()) != placedWidth_ ||
        static_cast<float>(Screen::height()) != placedHeight_)
        Place();
}

void DemoRibbon::Place() {
    // Stored before the early return, so a missing camera is not searched for again until the size
    // changes.
    placedWidth_ = static_cast<float>(Screen::width());
    placedHeight_ = static_cast<float>(Screen::height());
    Camera* gui = Camera::FindByName("GUICamera");
    if (!gui || !gui->orthographic || placedHeight_ <= 0) return;
    Rect safe = Screen::safeArea();
    // The interface camera's units per pixel, and where the safe area's foot and middle are.
    float unitsPerPixel = 2.0f * gui->orthographicSize / placedHeight_;
    Vector3 foot = gui->ScreenToWorldPoint({safe.x + safe.width / 2, safe.y, 0});
    const float largest = Screen::aspect() > 1.2f ? wideScale : 1.0f;
    // An orthographic size of 5 on 1000 pixels gives 0.01 units a pixel; a safe width of 400
    // pixels is 4 units, and 4 * 0.96 / 4.4 scales to about 0.87.
    float scale = std::min(largest, safe.width * unitsPerPixel * 0.96f / width);
    transform().SetLocalScale(Vector3(scale, scale, 1));
    Vector3 p = transform().position();
    transform().SetPosition({foot.x, foot.y + lift * scale, p.z});
}
