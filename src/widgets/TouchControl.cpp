/*
 * Turns touches on on-screen buttons into flags. OnStart pins the buttons to the lower screen
 * corners as seen by the GUI camera; OnFrame casts a ray for each touch and sets the flag of the
 * button it hits. Most flags describe the current frame only, but shouldStopJump and
 * jumpTouchButtonStartTime carry the jump button's state from one frame to the next.
 */
#include "widgets/TouchControl.h"

#include "platform/Camera.h"
#include "platform/GameObject.h"
#include "platform/Input.h"
#include "platform/Physics.h"
#include "platform/Registration.h"
#include "platform/Screen.h"
#include "platform/Time.h"

namespace {
void Place(const ObjectRef& ref, const Vector3& at) {
    if (GameObject* o = ref.Get()) o->transform().SetPosition(at);
}
void FlattenDepth(const ObjectRef& ref) {
    if (GameObject* o = ref.Get()) {
        Vector3 p = o->transform().localPosition();
        o->transform().SetLocalPosition(Vector3(p.x, p.y, 0));
    }
}
}  // namespace

void TouchControl::Describe(TypeBuilder<TouchControl>& t) {
    t.field("guiLeft", &TouchControl::guiLeft)
        .field("guiRight", &TouchControl::guiRight)
        .field("guiShoot", &TouchControl::guiShoot)
        .field("guiJump", &TouchControl::guiJump)
        .field("moveSpeed", &TouchControl::moveSpeed)
        .field("jumpForce", &TouchControl::jumpForce)
        .field("maxJumpVelocity", &TouchControl::maxJumpVelocity)
        .call("Show", &TouchControl::Show)
        .call("ShowFireButton", &TouchControl::ShowFireButton);
}

void TouchControl::Show(bool shouldShow) {
    gameObject().SetActive(shouldShow);
}

void TouchControl::OnStart() {
    if (Camera* gui = Camera::FindByName("GUICamera")) {
        bottomLeftPosition = gui->ScreenToWorldPoint(Vector3(0, 0, 0));
        bottomRightPosition =
            gui->ScreenToWorldPoint(Vector3(static_cast<float>(Screen::width()), 0, 0));
    }
    jumpTouchButtonStartTime = static_cast<float>(Time::time());
    const Vector3& bl = bottomLeftPosition;
    const Vector3& br = bottomRightPosition;
    // Offsets are world units from the corners: with the lower left corner at (-10, -6), guiLeft
    // lands at (-6.5, -2.5).
    Place(guiLeft, Vector3(bl.x + 3.5f, bl.y + 3.5f, 1));
    Place(guiRight, Vector3(bl.x + 10.5f, bl.y + 3.5f, 1));
    Place(guiShoot, Vector3(bl.x + 3.5f, bl.y + 3.5f, 1));
    Place(guiJump, Vector3(br.x - 3.5f, br.y + 3.5f, 1));
    // Place sets world z to 1, so the local depth can only be zeroed after it.
    FlattenDepth(guiJump);
    FlattenDepth(guiShoot);
}

void TouchControl::OnFrame() {
    // Cleared before the camera check, so a lifted finger or a missing camera leaves none of these
    // set. shouldStopJump is left out on purpose of the loop below: it holds until the next jump
    // touch begins.
    isFiring = moveLeft = moveRight = doJump = doSmallJump = false;
    const Camera* gui = Camera::FindByName("GUICamera");
    if (!gui) return;
    const float now = static_cast<float>(Time::time());
    for (int i = 0; i < Input::touchCount(); ++i) {
        Touch touch = Input::GetTouch(i);
        RaycastHit hit;
        // Limits the ray to the camera's far plane and to the layers in its culling mask.
        if (!Physics::Raycast(gui->ScreenPointToRay(touch.position), hit, gui->farClipPlane,
                              gui->cullingMask))
            continue;
        GameObject* o = hit.object.Get();
        if (!o) continue;
        // Flags add up over the touches, so one finger can move while another jumps.
        if (o == guiLeft.Get()) moveLeft = true;
        if (o == guiRight.Get()) moveRight = true;
        if (o == guiShoot.Get()) isFiring = true;
        if (o != guiJump.Get()) continue;
        if (touch.phase == TouchPhase::Moved || touch.phase == TouchPhase::Stationary ||
            touch.phase == TouchPhase::Ended) {
            // A held jump lasts 0.15 s; then the start moves far ahead so it cannot renew.
            if (now - jumpTouchButtonStartTime > 0.15f) jumpTouchButtonStartTime = now + 3600000.0f;
        }
        if (touch.phase == TouchPhase::Ended) shouldStopJump = true;
        if (touch.phase == TouchPhase::Began) {
            doSmallJump = true;
            shouldStopJump = false;
            jumpTouchButtonStartTime = now;
        }
    }
}
