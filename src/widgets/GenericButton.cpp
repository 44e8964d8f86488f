/*
 * Carries a press from pointer to handler. OnPointerPress stores the start point in world and
 * screen units and the time, OnPointerDrag records the farthest travel, and OnPointerRelease leads
 * to InvokeClickHandler, at once when paused and otherwise after a short delay, where IsValidClick
 * weighs the stored values. With a container plane set, the press, drag and unpaused release are
 * passed to it by name and it rules on the click. Keys take a separate path: FocusRect and
 * CanTakeFocus place the focus, TakeMove asks the handler, and PressByKey clicks without the press
 * test. Both paths end in SendClick.
 */
#include "widgets/GenericButton.h"

#include <algorithm>
#include <cmath>

#include "audio/SoundFxManager.h"
#include "display/Util.h"
#include "platform/BoxCollider.h"
#include "platform/BoxCollider2D.h"
#include "platform/Camera.h"
#include "platform/Collider.h"
#include "platform/GameObject.h"
#include "platform/Input.h"
#include "platform/Screen.h"
#include "platform/SpriteRenderer.h"
#include "platform/TextMesh.h"
#include "platform/Time.h"
#include "platform/Trace.h"
#include "platform/TypeRegistry.h"
#include "platform/World.h"

void GenericButton::Describe(TypeBuilder<GenericButton>& t) {
    // The strings given to call() are the names used by Invoke and CancelInvoke below, so renaming
    // "InvokeClickHandler" or "HideDownState" means changing both places.
    t.field("mButtonHandler", &GenericButton::mButtonHandler)
        .field("mLabel", &GenericButton::mLabel)
        .field("mContainerPlane", &GenericButton::mContainerPlane)
        .field("isEnabled", &GenericButton::isEnabled)
        .field("tabbingLeft", &GenericButton::tabbingLeft)
        .field("tabbingRight", &GenericButton::tabbingRight)
        .field("tabbingUp", &GenericButton::tabbingUp)
        .field("tabbingDown", &GenericButton::tabbingDown)
        .field("clickSound", &GenericButton::clickSound)
        .field("takesKeyFocus", &GenericButton::takesKeyFocus)
        .call("InvokeClickHandler", &GenericButton::InvokeClickHandler)
        .call("HideDownState", &GenericButton::HideDownState)
        .call("ShowDownState", &GenericButton::ShowDownState)
        .call("Highlight", &GenericButton::Highlight)
        .call("Unhighlight", &GenericButton::Unhighlight)
        .call("SetText", &GenericButton::SetText)
        .call("Enable", &GenericButton::Enable);
}

namespace {
GameObject* Child(const Component& c, std::string_view name) {
    Transform* t = c.transform().Find(name);
    return t ? &t->gameObject() : nullptr;
}
}  // namespace

void GenericButton::OnCreate() {
    // The lookups come before the two calls below, which act through these references and do
    // nothing while they are empty.
    highlighter = Child(*this, "Highlighter");
    downStateLayer = Child(*this, "DownState");
    Unhighlight();
    HideDownState();
}

void GenericButton::OnStart() {
    // Taken once, at start. Because the normal lies along z, only the depth of the point matters,
    // so a button that later moves sideways keeps a fitting plane, while a change of depth is not
    // followed.
    mHitPlane.point = transform().position();
    mHitPlane.normal = Vector3(0, 0, 1);
    // An empty label leaves the text the scene gave the "Text" child.
    if (GameObject* text = mLabel.empty() ? nullptr : Child(*this, "Text")) {
        if (auto* mesh = text->GetComponent<TextMesh>()) {
            // Scene files write a line break in a label as the two characters \ and n.
            std::string shown;
            for (std::size_t i = 0; i < mLabel.size(); ++i) {
                // The label A\nB, four characters in the scene file, becomes three: A, a line
                // break, B. A backslash at the very end has no successor to test and is kept as it
                // is.
                if (mLabel[i] == '\\' && i + 1 < mLabel.size() && mLabel[i + 1] == 'n') {
                    shown.push_back('\n');
                    ++i;
                } else {
                    shown.push_back(mLabel[i]);
                }
            }
            mesh->SetText(shown);
        }
    }
    // A handler that is already set wins; the screen controller is just the fallback.
    if (!mButtonHandler)
        if (GameObject* screen = World::Find("ScreenController"))
            mButtonHandler = screen->GetComponent<IButtonHandler>();
}

void GenericButton::Highlight() {
    // Does nothing without a ring, as on a button for which ShowFocus has not made one yet.
    if (GameObject* h = highlighter.Get()) h->SetActive(true);
}
void GenericButton::Unhighlight() {
    if (GameObject* h = highlighter.Get()) h->SetActive(false);
}
void GenericButton::ShowDownState() {
    if (GameObject* d = downStateLayer.Get()) d->SetActive(true);
}
void GenericButton::HideDownState() {
    if (GameObject* d = downStateLayer.Get()) d->SetActive(false);
}

void GenericButton::OnDestroy() {
    // From here on TellContainer finds no plane and sends nothing.
    mContainerPlane = nullptr;
}

void GenericButton::OnPointerPress() {
    // A second press before a release, leave or click would overwrite the start point and time
    // that IsValidClick measures from.
    if (isMouseDown) return;
    isMouseDown = true;
    mIsClicked = false;
    mClickWorldPosition = GetHitPoint();
    mClickScreenPosition = GetScreenHitPoint();
    mDragMaxDistance = 0;
    mMouseDownTime = static_cast<float>(Time::time());
    if (mContainerPlane)
        TellContainer("MouseDownFromButton");
    else
        ShowDownState();
}

void GenericButton::OnPointerDrag() {
    // Keeps the farthest point reached, not the current one: dragging 60 units away and back
    // leaves 60, which fails the tap test's limit of 50.
    mDragMaxDistance =
        std::max(mDragMaxDistance, glm::distance(GetHitPoint(), mClickWorldPosition));
    TellContainer("MouseDragFromButton");
}

bool GenericButton::IsValidClick() {
    // Two ways to pass. Held 0.3 s and moved 0.2 units is a tap. Held 2 s with the pointer 12
    // pixels from its start fails the tap but passes the hold test; at 30 pixels, or after 4 s,
    // both fail. The hold test ignores mDragMaxDistance, so a drag that comes back within 3 s
    // still counts.
    const float held = static_cast<float>(Time::time()) - mMouseDownTime;
    if (glm::distance(GetHitPoint(), mClickWorldPosition) < kMaxTapTravel &&
        held < kMaxTapSeconds && mDragMaxDistance < kMaxDragDistance)
        return true;
    return held < kMaxHoldSeconds &&
           glm::distance(GetScreenHitPoint(), mClickScreenPosition) <= kMaxHoldPixels;
}

void GenericButton::SetActive(bool bActive) {
    gameObject().SetActive(bActive);
}

void GenericButton::HandleKeyDownFromNonTouch() {
    // A key press has no start point or time to judge, so the click is sent without IsValidClick,
    // even for a button on a plane, where a pointer click is left to the plane.
    TellContainer("MouseUpFromButton");
    SendClick();
}

bool GenericButton::HandleTabbingLeft() {
    IButtonHandler* h = handler();
    // Without a handler the answer is false, the same as a handler that does not consume the move.
    return h && h->HandleTabbingLeft(*this);
}
bool GenericButton::HandleTabbingRight() {
    IButtonHandler* h = handler();
    return h && h->HandleTabbingRight(*this);
}
bool GenericButton::HandleTabbingUp() {
    IButtonHandler* h = handler();
    return h && h->HandleTabbingUp(*this);
}
bool GenericButton::HandleTabbingDown() {
    IButtonHandler* h = handler();
    return h && h->HandleTabbingDown(*this);
}

void GenericButton::OnPointerRelease() {
    isMouseDown = false;
    // A paused game runs no scheduled calls, so the click cannot wait for one.
    if (Time::timeScale() == 0) {
        InvokeClickHandler();
        return;
    }
    // Drops a call that is still pending, so two quick releases do not run the click twice.
    CancelInvoke("InvokeClickHandler");
    Invoke("InvokeClickHandler", 0.01f);
    TellContainer("MouseUpFromButton");
    HideDownState();
}

void GenericButton::InvokeClickHandler() {
    isMouseDown = false;
    Util::SetTouchDetected(true);
    // Measured when this call runs, so after a scheduled release the time and pointer position are
    // those of now, not of the release.
    mIsClicked = IsValidClick();
    // Handlers that care about a slide-off read mIsClicked; a button on a plane lets the plane
    // decide whether the press was a click.
    if (!mContainerPlane) SendClick();
    Invoke("HideDownState", 0.1f);
}

void GenericButton::OnPointerLeave() {
    // Ends the press but does not cancel a click that a release has already scheduled.
    isMouseDown = false;
    HideDownState();
}

void GenericButton::SetText(const std::string& text) {
    // The text is shown as given; the backslash and n pair is turned into a line break in OnStart
    // alone. Since mLabel changes too, a text set before OnStart is the one it shows.
    mLabel = text;
    if (GameObject* child = Child(*this, "Text"))
        if (auto* mesh = child->GetComponent<TextMesh>()) mesh->SetText(text);
}

void GenericButton::Enable(bool shouldEnable) {
    // CanTakeFocus reads this flag, so a disabled button also refuses the key focus.
    isEnabled = shouldEnable;
    if (GameObject* disabled = Child(*this, "DisabledState")) disabled->SetActive(!shouldEnable);
}

const Camera* GenericButton::DrawingCamera() const {
    // The topmost camera whose culling mask holds the button's layer is the one the player sees
    // it through (a GUI camera over the world camera in the levels).
    const Camera* found = nullptr;
    const int bit = 1 << gameObject().layer();
    // The loop runs on after a match so that the last one wins, which relies on allCameras listing
    // the topmost camera last.
    for (const Camera* camera : Camera::allCameras())
        if (camera->cullingMask & bit) found = camera;
    return found ? found : Camera::main();
}

Vector3 GenericButton::GetHitPoint() const {
    const Camera* camera = DrawingCamera();
    if (!camera) return Vector3(0);
    Vector3 pointer = Input::mousePosition();
    Ray ray = camera->ScreenPointToRay(Vector2(pointer.x, pointer.y));
    float facing = glm::dot(ray.direction, mHitPlane.normal);
    // Guards the division below: a ray almost parallel to the plane would give a huge or undefined
    // distance.
    if (std::abs(facing) < 1e-6f) return Vector3(0);
    // Distance along the ray to the plane. A camera at z -10 looking straight down +z at a button
    // at z 0 has facing 1 and gets 10.
    float distance = glm::dot(mHitPlane.point - ray.origin, mHitPlane.normal) / facing;
    if (distance < 0) return Vector3(0);
    return ray.GetPoint(distance);
}

Vector2 GenericButton::GetScreenHitPoint() const {
    Vector3 pointer = Input::mousePosition();
    return Vector2(pointer.x, pointer.y);
}

void GenericButton::SendClick() {
    IButtonHandler* h = handler();
    if (!h) return;
    // Traced before the call, so the event precedes whatever the handler traces itself.
    Trace::Event("button click", {{"button", name()}, {"handler", h->name()}});
    h->HandleButtonClick(*this);
}

void GenericButton::SendPreClick() {
    if (IButtonHandler* h = handler()) h->HandleButtonPreClick(*this);
}

void GenericButton::TellContainer(OpName operation) {
    // The drag and release steps call this without checking for a plane, and rely on it doing
    // nothing when there is none.
    if (IButtonHandler* plane = mContainerPlane.Get()) World::Call(*plane, operation);
}

const AudioClipRef& GenericButton::ClickSoundOrShared() const {
    // Static because the function returns a reference, which must outlive the call.
    static const AudioClipRef none;
    if (clickSound) return clickSound;
    SoundFxManager* sound = SoundFxManager::GetInstance();
    return sound ? sound->buttonClickSound : none;
}

void GenericButton::PlayClip(const AudioClipRef& clip) {
    if (SoundFxManager* sound = SoundFxManager::GetInstance()) sound->Play(clip);
}

void GenericButton::PlaySharedClickSound() {
    if (SoundFxManager* sound = SoundFxManager::GetInstance()) sound->Play(sound->buttonClickSound);
}

// ---- The key focus ------------------------------------------------------------------------

bool GenericButton::CanTakeFocus() const {
    // InView stands last because it projects the collider's box; the plain flags rule a button out
    // first.
    return takesKeyFocus && isEnabled && enabled() && gameObject().activeInHierarchy() && InView();
}

bool GenericButton::InView() const {
    const Rect r = FocusRect();
    // Both sides must be empty to reject, as in the result FocusRect gives with no camera or
    // nothing in front of it. A box seen edge-on, flat in one direction, still passes.
    if (r.width <= 0 && r.height <= 0) return false;
    // The middle decides, so a button partly off the screen can hold the focus: x -20 with width
    // 100 has its middle at 30.
    const Vector2 middle(r.x + r.width * 0.5f, r.y + r.height * 0.5f);
    return middle.x >= 0 && middle.y >= 0 && middle.x < static_cast<float>(Screen::width()) &&
           middle.y < static_cast<float>(Screen::height());
}

Rect GenericButton::FocusRect() const {
    const Camera* camera = DrawingCamera();
    if (!camera) return {};
    Bounds box;
    if (const Collider* collider = GetComponent<Collider>())
        box = collider->bounds();
    else
        box.center = transform().position();
    // Inverted start values, so the first corner in front of the camera sets both ends.
    Vector2 lo(1e9f), hi(-1e9f);
    bool inFront = false;
    for (int corner = 0; corner < 8; ++corner) {
        // The three bits of the index pick the signs: corner 5, binary 101, gives (1, -1, 1).
        const Vector3 d((corner & 1) ? 1.0f : -1.0f, (corner & 2) ? 1.0f : -1.0f,
                        (corner & 4) ? 1.0f : -1.0f);
        const Vector3 p = camera->WorldToScreenPoint(box.center + d * box.extents);
        if (p.z <= 0) continue;  // behind the camera
        inFront = true;
        lo = glm::min(lo, Vector2(p.x, p.y));
        hi = glm::max(hi, Vector2(p.x, p.y));
    }
    if (!inFront) return {};
    return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

void GenericButton::ShowFocus(bool shown) {
    // Runs once per button, as the new ring is stored in highlighter at the end; hiding the focus
    // does not create one.
    if (shown && !highlighter) {
        // A button made without a ring gets one that frames it, drawn just over its face.
        Vector2 size(1, 1);
        if (const auto* box = GetComponent<BoxCollider>())
            size = Vector2(box->size().x, box->size().y);
        else if (const auto* flat = GetComponent<BoxCollider2D>())
            size = flat->size;
        GameObject& ring = World::CreateObject("Highlighter", &transform());
        // The same layer puts the ring in view of the camera that draws the button.
        ring.SetLayer(gameObject().layer());
        ring.transform().SetLocalPosition(Vector3(0, 0, -0.01f));
        auto* sprite = ring.AddComponent<SpriteRenderer>();
        sprite->texture.name = kRingTexture;
        // The margin is the total per axis: a 2 by 1 button gets a 2.2 by 1.2 ring, 0.1 beyond
        // each edge.
        sprite->size = size + Vector2(kRingMargin);
        const auto* face = GetComponent<SpriteRenderer>();
        sprite->sortingOrder = (face ? face->sortingOrder : 0) + 1;
        highlighter = ring.ref();
    }
    if (shown)
        Highlight();
    else
        Unhighlight();
}

void GenericButton::NamedNeighbours(NavMove move, std::vector<Focusable*>& out) {
    // Appends without clearing out, skips references whose button is gone, and does not remove
    // duplicates: a button in both lists appears twice.
    auto add = [&out](const std::vector<ComponentRef<GenericButton>>& list) {
        for (const auto& ref : list)
            if (GenericButton* b = ref.Get()) out.push_back(b);
    };
    switch (move) {
        case NavMove::Up:
            add(tabbingUp);
            add(tabbingLeft);
            break;
        case NavMove::Left:
            add(tabbingLeft);
            add(tabbingUp);
            break;
        case NavMove::Down:
            add(tabbingDown);
            add(tabbingRight);
            break;
        case NavMove::Right:
            add(tabbingRight);
            add(tabbingDown);
            break;
        default:
            break;
    }
}

bool GenericButton::TakeMove(NavMove move) {
    // Goes through the virtual tabbing methods, so a subclass that overrides one changes key moves
    // as well.
    switch (move) {
        case NavMove::Left:
            return HandleTabbingLeft();
        case NavMove::Right:
            return HandleTabbingRight();
        case NavMove::Up:
            return HandleTabbingUp();
        case NavMove::Down:
            return HandleTabbingDown();
        default:
            return false;
    }
}
