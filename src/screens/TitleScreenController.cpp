#include "screens/TitleScreenController.h"

#include <algorithm>
#include <string>

#include "audio/MusicManager.h"
#include "audio/SoundFxManager.h"
#include "consent/GDPRDialogController.h"
#include "consent/NoInternetErrorCanvasController.h"
#include "consent/PolicyLink.h"
#include "display/PillarBox.h"
#include "display/PlayerOptions.h"
#include "display/Util.h"
#include "display/WideLayout.h"
#include "gameplay/LevelManager.h"
#include "platform/AspectRatioFitter.h"
#include "platform/BoxCollider.h"
#include "platform/Camera.h"
#include "platform/FocusOwner.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Renderer.h"
#include "platform/SceneManager.h"
#include "platform/Screen.h"
#include "platform/Tween.h"
#include "platform/World.h"
#include "screens/LoadingScreenController.h"
#include "screens/SceneLoadNotice.h"
#include "widgets/GenericButton.h"

namespace {
bool Contains(const std::string& text, const char* part) {
    return text.find(part) != std::string::npos;
}

/// The world point of a screen pixel on the plane z = 0 seen by the camera.
Vector3 OnMenuPlane(const Camera& cam, float x, float y) {
    // The third coordinate is the distance from the camera, so a camera at z = -10 passes 10 and
    // lands on z = 0.
    return cam.ScreenToWorldPoint({x, y, -cam.transform().position().z});
}

// Without a BoxCollider the size counts as zero, so the icon is placed by its centre and takes up
// no width in the row.
Vector3 HalfExtents(const GameObject& o) {
    const BoxCollider* box = o.GetComponent<BoxCollider>();
    return box ? box->bounds().extents : Vector3(0);
}
}  // namespace

void TitleScreenController::OnCreate() {
    // AdjustPositions reads this reference and gives up on the row when it is empty, so it has to
    // be set before OnStart asks for the first layout.
    if (GameObject* quit = World::Find("QuitIcon")) quitButton = quit->ref();
    if (SoundFxManager* fx = SoundFxManager::GetInstance()) fx->StopAllSounds();
}

void TitleScreenController::OnStart() {
    ScreenController::OnStart();
    if (MusicManager* music = MusicManager::GetInstance()) music->SwapToDefaultMusic();
    presentState = lastState = menuStates::playmenu;
    if (Camera* cam = Camera::main()) cameraOriginalPosition = cam->transform().position();
    AdjustPositions();
    ActivateButtonController();
    ShowBannerAd(true);
    // The title is where a player without a connection is told, once each visit; the notice
    // comes after the banner so that it puts the banner away while it is up.
    NoInternetErrorCanvasController::CreateInstanceIfOffline();
    // A screen the player was sent to could not be opened: the title says why they are here.
    SceneLoadNotice::ShowIfPending();
}

void TitleScreenController::OnFitCameraToTargetResizeEvent() {
    AdjustPositions();
}

void TitleScreenController::AdjustPositions() {
    lastScreenWidth = Screen::width();
    lastScreenHeight = Screen::height();
    // Every new layout starts the title music afresh with one of the default tracks.
    if (MusicManager* music = MusicManager::GetInstance()) music->SwapToDefaultMusic();
    Camera* cam = Camera::main();
    GameObject* musicToggle = World::Find("MusicToggle");
    GameObject* quit = quitButton.Get();
    if (!cam || !musicToggle || !quit) {
        Log::Error("TitleScreenController: the icon row needs MusicToggle, QuitIcon and a camera");
        return;
    }
    const Rect safe = Screen::safeArea();
    // The row spans the safe area (a wide screen's too), a little in from its sides so the
    // icons never touch the edge; beside a letterbox it keeps to the letterboxed middle.
    const float inset =
        kEdgeInset * static_cast<float>(std::min(Screen::width(), Screen::height()));
    float left = safe.x + inset, right = safe.x + safe.width - inset;
    if (PillarBox* box = World::FindObjectOfType<PillarBox>()) {
        float maxAspect = box->targetAspectRatio;
        if (auto* fitter = box->gameObject().GetComponentInChildren<AspectRatioFitter>())
            maxAspect = fitter->aspectRatio;
        if (safe.height > 0 && safe.width / safe.height > maxAspect) {
            const float width = safe.height * maxAspect, centre = safe.x + safe.width / 2;
            left = centre - width / 2;
            right = centre + width / 2;
        }
    }
    const float rowScreenY = safe.y + safe.height - 0.17f * safe.height;
    // Measured from the camera's centre and put where the play menu's view is, so a layout made
    // while the camera shows another panel (or bounces back) still puts the row in place.
    const Vector3 at = cam->transform().position();
    const Vector3 menuView = CameraPositionFor(menuStates::playmenu);
    const Vector3 L = OnMenuPlane(*cam, left, rowScreenY) - at + menuView;
    const Vector3 R = OnMenuPlane(*cam, right, rowScreenY) - at + menuView;
    const Vector3 h = HalfExtents(*musicToggle);
    const float rowY = R.y - h.y;

    Transform& mt = musicToggle->transform();
    mt.SetPosition({L.x + h.x, rowY, mt.position().z});
    Transform& qt = quit->transform();
    qt.SetPosition({R.x - h.x, rowY, qt.position().z});
    float nextX = mt.position().x + 2 * h.x;
    if (GameObject* sound = World::Find("SoundToggle")) {
        sound->transform().SetPosition({nextX, rowY, mt.position().z});
        // The next icon sits beside this one, not over half of it.
        nextX += 2 * HalfExtents(*sound).x;
    }
    if (GameObject* info = World::Find("InfoIcon")) {
        Transform& it = info->transform();
        it.SetPosition({nextX, rowY, it.position().z});
    }

    // The play menu fills the room under the row, down to the safe area's floor; the help and
    // info panels, which the camera moves to, fill the view under the banner's strip. The room
    // is measured from the camera's centre, so a camera on its way somewhere does not matter.
    const float roomBottom = OnMenuPlane(*cam, 0, safe.y).y - at.y + kMenuGap;
    const float roomLeft = OnMenuPlane(*cam, safe.x + inset, 0).x - at.x;
    const float roomRight = OnMenuPlane(*cam, safe.x + safe.width - inset, 0).x - at.x;
    const float underBanner =
        OnMenuPlane(*cam, 0, safe.y + safe.height - Util::BannerReservePixels()).y - at.y -
        kMenuGap;
    FitPanel("PlayMenu", menuView.x + roomLeft, menuView.x + roomRight, menuView.y + roomBottom,
             rowY - h.y - kMenuGap);
    for (auto [panel, state] : {std::pair{"HelpPanel/Content", menuStates::help},
                                std::pair{"InfoPanel/Content", menuStates::info}}) {
        const Vector3 view = CameraPositionFor(state);
        FitPanel(panel, view.x + roomLeft, view.x + roomRight, view.y + roomBottom,
                 view.y + underBanner);
    }
}

void TitleScreenController::FitPanel(const char* name, float left, float right, float bottom,
                                     float top) {
    GameObject* panel = World::Find(name);
    if (!panel || right <= left || top <= bottom) return;
    // A landscape screen lays a panel out across its width (the title's sign and cans beside
    // the buttons, the help board under a heading with the way back beside it).
    if (auto* wide = panel->GetComponent<WideLayout>()) wide->Apply();
    Transform& t = panel->transform();
    t.SetLocalScale({1, 1, 1});
    t.SetLocalPosition({0, 0, t.localPosition().z});
    const Vector3 origin = t.position();
    Vector3 lo(1e9f), hi(-1e9f);
    for (const Renderer* r : panel->GetComponentsInChildren<Renderer>()) {
        const Bounds b = r->bounds();
        lo = glm::min(lo, b.center - b.extents - origin);
        hi = glm::max(hi, b.center + b.extents - origin);
    }
    if (!(hi.x > lo.x) || !(hi.y > lo.y)) return;
    // Centred across the screen on the panel's own middle (a back button on one side leaves
    // the board in the middle), and in the height on what it holds.
    const float halfWidth = std::max(-lo.x, hi.x);
    const float k =
        std::min({kMenuMaxScale, (right - left) / (2 * halfWidth), (top - bottom) / (hi.y - lo.y)});
    t.SetLocalScale({k, k, 1});
    t.SetPosition({(left + right) / 2, (bottom + top) / 2 - (lo.y + hi.y) * 0.5f * k, origin.z});
}

bool TitleScreenController::HandleBackKey() {
    // A dialog in front (the rate prompt, the games-service card, the consent dialog, the
    // no-connection notice) has had the key first.
    if (presentState == menuStates::playmenu) {
        LeaveApp();
        return true;
    }
    presentState = lastState = menuStates::playmenu;
    FocusPanel(presentState);
    if (Camera* cam = Camera::main()) {
        GameObject& c = cam->gameObject();
        Tweens::Stop(c);
        c.transform().SetPosition(cameraOriginalPosition - Vector3(0, 0.5f, 0));
        if (!PlayerOptions::ReducedMotion()) {
            TweenSettings shake;
            shake.time = 0.2f;
            shake.ignoreTimeScale = true;
            Tweens::ShakePosition(c, {0.2f, 0.22f, 0}, shake);
        }
        TweenSettings bounce;
        bounce.time = 0.5f;
        bounce.ease = Ease::easeOutBounce;
        bounce.ignoreTimeScale = true;
        Tweens::MoveTo(c, cameraOriginalPosition, bounce);
    }
    return true;
}

void TitleScreenController::OnFrame() {
    if (Screen::width() != lastScreenWidth || Screen::height() != lastScreenHeight)
        AdjustPositions();
    Camera* cam = Camera::main();
    if (presentState != lastState) {
        if (cam && presentState != menuStates::loadingDisplay && presentState != menuStates::none) {
            Tweens::Stop(cam->gameObject());
            cam->transform().SetPosition(CameraPositionFor(presentState));
        }
        lastState = presentState;
        FocusPanel(presentState);
    }
}

void TitleScreenController::FocusPanel(menuStates state) {
    GenericButton* next = nullptr;
    switch (state) {
        case menuStates::help:
            next = helpActiveButton.Get();
            break;
        case menuStates::info:
            next = infoActiveButton.Get();
            break;
        case menuStates::playmenu:
            next = playMenuButton ? playMenuButton.Get() : activeButton.Get();
            break;
        default:
            return;
    }
    if (next) FocusOwner::Focus(next);
}

// Help and info share the play menu's x and differ in height, with a fixed depth; any other state
// gives the recorded home position.
Vector3 TitleScreenController::CameraPositionFor(menuStates state) const {
    switch (state) {
        case menuStates::help:
            return {cameraOriginalPosition.x, kHelpCameraY, kCameraZ};
        case menuStates::info:
            return {cameraOriginalPosition.x, kInfoCameraY, kCameraZ};
        default:
            return cameraOriginalPosition;
    }
}

void TitleScreenController::LeaveApp() {
    if (MusicManager* music = MusicManager::GetInstance()) music->StopMusic();
    Util::CustomApplicationQuit();
}

void TitleScreenController::HandleButtonClick(GenericButton& button) {
    const std::string& name = button.gameObject().name();
    Log::Info("TitleScreenController: {} clicked", name);
    if (name == "PlayButton")
        LoadThroughLoadingScene(LevelManager::GetNumberOfStars(1) > 0 ? "WorldSelectScene"
                                                                      : "level-1");
    // The casual round is reached from the play menu as well.
    if (name == "CasualButton") LoadThroughLoadingScene("casualMode");
    // The button that leads to a panel takes the focus again on the way back.
    if (name == "InfoIcon" || name == "HelpButton") playMenuButton = &button;
    if (name == "InfoIcon") presentState = menuStates::info;
    if (Contains(name, "Rate")) PolicyLink::OpenRateLink();
    if (name == "HelpButton") presentState = menuStates::help;
    if (name == "QuitButton" || name == "QuitIcon") LeaveApp();
    if (name == "MainMenuButton") presentState = menuStates::playmenu;
    if (Contains(name, "Privacy")) {
        HideBannerAd();
        PolicyLink::OpenLink();
    }
    if (name == "GDPRButton") {
        HideBannerAd();
        GDPRDialogController::CreateInstance(true);
    }
}

void TitleScreenController::Describe(TypeBuilder<TitleScreenController>& t) {
    t.field("presentState", &TitleScreenController::presentState)
        .field("helpActiveButton", &TitleScreenController::helpActiveButton)
        .field("infoActiveButton", &TitleScreenController::infoActiveButton)
        .call("OnFitCameraToTargetResizeEvent",
              &TitleScreenController::OnFitCameraToTargetResizeEvent)
        .call("AdjustPositions", &TitleScreenController::AdjustPositions);
}
