/*
 * Runs a menu of panels laid out in one scene by sliding this component's own object from one to
 * the next. Button hits, the back key and the timed call after the logo choose a panel by writing
 * presentState; OnFrame compares it with lastState and starts the move when they differ. Loading a
 * level is a state as well: its move is a routine that waits and then loads the scene named in
 * levelName. The star and lock pictures are refreshed from the store on every enable.
 */
#include "gameplay/MainMenu.h"

#include <algorithm>

#include "consent/PolicyLink.h"
#include "display/PlayerOptions.h"
#include "display/Util.h"
#include "platform/Camera.h"
#include "platform/Input.h"
#include "platform/KeyValueStore.h"
#include "platform/Log.h"
#include "platform/Physics.h"
#include "platform/SceneManager.h"
#include "platform/Time.h"
#include "platform/Tween.h"
#include "platform/World.h"

namespace {
constexpr float kRayLength = 100.0f;
constexpr float kMoveSeconds = 0.1f;

// The moves use local positions and ignore the time scale, so a stopped game clock does not hold
// them up.
TweenSettings Move(Ease ease, float delay) {
    TweenSettings s;
    s.time = kMoveSeconds;
    s.delay = delay;
    s.ease = ease;
    s.isLocal = true;
    s.ignoreTimeScale = true;
    return s;
}

bool Contains(const std::string& text, const char* part) {
    return text.find(part) != std::string::npos;
}
}  // namespace

// Setting lastState to none, which is no panel, makes the next OnFrame see a change and move to
// the logo, even when the menu is enabled a second time.
void MainMenu::OnEnable() {
    ChangeStarsBasedOnStoredValues();
    presentState = menuStates::velmologo;
    lastState = menuStates::none;
}

void MainMenu::OnStart() {
    Time::SetTimeScale(1);
    // The method is looked up by this text, so it must stay the same as the name registered in
    // Describe.
    Invoke("moveToMainMenu", 2.0f);
}

void MainMenu::moveToMainMenu() {
    presentState = menuStates::playmenu;
}

void MainMenu::OnFrame() {
    // The release is handled before the state comparison below, so a hit button starts its move in
    // the same frame.
    if (Input::GetMouseButtonUp(0)) {
        Camera* cam = Camera::main();
        RaycastHit hit;
        if (cam && Physics::Raycast(cam->ScreenPointToRay(Vector2(Input::mousePosition())), hit,
                                    kRayLength)) {
            if (const GameObject* tmpl = effect.Get()) {
                if (GameObject* fx = World::Instantiate(*tmpl, hit.point, Quaternion(1, 0, 0, 0))) {
                    // Back towards the camera, so the effect shows in front of the button.
                    fx->transform().SetPosition(fx->transform().position() +
                                                fx->transform().rotation() * Vector3(0, 0, -4));
                    World::Destroy(fx, 0.6f);
                }
            }
            if (GameObject* hitObject = hit.object.Get()) {
                collidedName = hitObject->name();
                MouseUp(collidedName);
            }
        }
    }
    // Choosing the state that is already current starts nothing: repeated hits on one button
    // neither restart its move nor start a second load.
    if (presentState != lastState) {
        MoveTo(presentState);
        lastState = presentState;
    }
}

bool MainMenu::HandleBackKey() {
    // Only the state changes here; OnFrame does the moving. From the credits, the first press
    // returns to the logo and the second, finding the logo state, quits.
    if (presentState != menuStates::velmologo)
        presentState = menuStates::velmologo;
    else
        Util::CustomApplicationQuit();
    return true;
}

void MainMenu::MoveTo(menuStates state) {
    GameObject& self = gameObject();
    switch (state) {
        case menuStates::velmologo:
            Tweens::MoveTo(self, {0, 15, -10}, Move(Ease::easeInBack, 0.3f));
            break;
        case menuStates::playmenu: {
            // The play menu is jumped to rather than slid to, so the shake happens in front of it.
            // The tween below ends at this same point.
            self.transform().SetLocalPosition({0, 1, -10});
            if (!PlayerOptions::ReducedMotion()) {
                TweenSettings shake;
                shake.time = 0.7f;
                shake.ignoreTimeScale = true;
                Tweens::ShakePosition(self, {0.2f, 0.22f, 0}, shake);
            }
            Tweens::MoveTo(self, {0, 1, -10}, Move(Ease::easeInBack, 0.3f));
            break;
        }
        case menuStates::gameModeSelection:
            Tweens::MoveTo(self, {-10, 15, -10}, Move(Ease::easeOutSine, 0.4f));
            break;
        case menuStates::levelSelection1:
            Tweens::MoveTo(self, {10, 1, -10}, Move(Ease::easeOutSine, 0.4f));
            break;
        case menuStates::credits:
            Tweens::MoveTo(self, {-10, 1, -10}, Move(Ease::easeOutSine, 0.4f));
            break;
        case menuStates::loadingDisplay:
            StartRoutine(lateLoadLevel());
            break;
        case menuStates::levelSelection2:
        case menuStates::none:
            break;
    }
}

void MainMenu::MouseUp(const std::string& buttonName) {
    Log::Info("MainMenu: {} hit", buttonName);
    if (buttonName == "Credits") {
        presentState = menuStates::credits;
    } else if (buttonName == "Play") {
        presentState = menuStates::gameModeSelection;
    } else if (buttonName == "More") {
        OpenLink(developerPageLink);
    } else if (buttonName == "BackToMainMenu") {
        presentState = menuStates::playmenu;
    } else if (buttonName == "Review") {
        OpenLink(gamePageLink);
    } else if (buttonName == "l-e-v-e-l-Mode") {
        presentState = menuStates::levelSelection1;
    } else if (buttonName == "casualMode") {
        levelName = "casualMode";
        presentState = menuStates::loadingDisplay;
    } else if (Contains(buttonName, "level")) {
        // The button's name doubles as the scene's name: a button called level12 loads the scene
        // level12. The exact names are compared first, and the hyphenated mode button does not
        // contain this text.
        levelName = buttonName;
        presentState = menuStates::loadingDisplay;
    }
}

// The jump to the loading panel is over after 0.3 + 0.01 seconds, and one more second follows, so
// the load begins about 1.31 real seconds after the state change.
Routine MainMenu::lateLoadLevel() {
    TweenSettings s;
    s.time = 0.01f;
    s.delay = 0.3f;
    s.ease = Ease::linear;
    s.isLocal = true;
    s.ignoreTimeScale = true;
    Tweens::MoveTo(gameObject(), {10, 15, -10}, s);
    // The loading panel is shown first, then stays a second before the load starts.
    co_await WaitRealSeconds(s.delay + s.time);
    co_await WaitRealSeconds(1.0f);
    // levelName comes straight from an object in the scene, so it is checked before the load is
    // asked for.
    if (!SceneManager::SceneExists(levelName)) {
        Log::Warning("such level not exists: no scene is named {}", levelName);
        co_return;
    }
    SceneManager::LoadSceneAsync(levelName);
}

void MainMenu::OpenLink(const std::string& link) {
    if (link.empty()) {
        Log::Warning("MainMenu: no store link is configured");
        return;
    }
    Log::Info("MainMenu: opening {}", link);
    PolicyLink::OpenURL(link);
}

void MainMenu::ChangeStarsBasedOnStoredValues() {
    for (GameObject* parent : World::FindAllWithTag("LevelButtonParent")) {
        const int n = Store::GetInt(parent->name(), 0);
        // The clamp only picks the picture; showing and hiding go by the stored n. A stored 5
        // shows the three-star picture, while 0 hides the stars and shows the lock.
        const int index = std::clamp(n, 0, 3);
        // Walks all descendants of the button's parent object, which is not itself tested.
        // Children are pushed before their object may be switched off, so those under a hidden one
        // are still visited.
        std::vector<Transform*> stack(parent->transform().children().begin(),
                                      parent->transform().children().end());
        while (!stack.empty()) {
            GameObject& o = stack.back()->gameObject();
            stack.pop_back();
            for (auto* child : o.transform().children()) stack.push_back(child);
            if (Contains(o.name(), "stars")) {
                if (index < static_cast<int>(starGroup.size()))
                    Util::SetMainTexture(o, starGroup[static_cast<std::size_t>(index)]);
                o.SetActive(n >= 1);
            } else if (Contains(o.name(), "lock")) {
                o.SetActive(n < 1);
            }
        }
    }
}

void MainMenu::Describe(TypeBuilder<MainMenu>& t) {
    t.field("presentState", &MainMenu::presentState)
        .field("lastState", &MainMenu::lastState)
        .field("starGroup", &MainMenu::starGroup)
        .field("effect", &MainMenu::effect)
        .field("developerPageLink", &MainMenu::developerPageLink)
        .field("gamePageLink", &MainMenu::gamePageLink)
        .call("moveToMainMenu", &MainMenu::moveToMainMenu);
}
