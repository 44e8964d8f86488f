/*
 * Drives a round from scene load to the final score card. OnCreate clears what must not leak in
 * from an earlier level, OnStart sets the budget, counters and camera values and schedules the
 * first ball, and OnFrame then turns swipes into throws and watches for the end. The static
 * counters are the shared state: this code compares them each frame with the last values shown.
 * EndGame, reached by a delayed call or straight from OnFrame, either hands out another ball or
 * closes the round.
 */
#include "gameplay/GameController.h"

#include "gameplay/RoundDemo.h"
#include "platform/InputPlayback.h"

#include "audio/SoundFxManager.h"
#include "display/PlayerOptions.h"
#include "gameplay/BallControl.h"
#include "gameplay/RoundKeyGate.h"
#include "gameplay/ScoreDisplayer.h"
#include "gameplay/messageDisplayer.h"
#include "platform/BoxCollider.h"
#include "platform/Camera.h"
#include "platform/GameObject.h"
#include "platform/Input.h"
#include "platform/KeyValueStore.h"
#include "platform/Log.h"
#include "platform/Physics.h"
#include "platform/SceneManager.h"
#include "platform/Screen.h"
#include "platform/SpriteRenderer.h"
#include "platform/Time.h"
#include "platform/Trace.h"
#include "platform/Tween.h"
#include "platform/World.h"
#include "widgets/SliderBar.h"

namespace {
// Index 0 holds "1" and index 75 holds "76", so a level's number is its index plus one.
std::array<std::string, 76> MakeSuffixes() {
    std::array<std::string, 76> s;
    for (int i = 0; i < 76; ++i) s[i] = std::to_string(i + 1);
    return s;
}

// Compares the squared length, so anything shorter than about 0.00001 counts as zero. OnFrame uses
// this to read a zero touchStart as "no press yet".
bool IsZero(const Vector3& v) {
    return glm::dot(v, v) < 1e-10f;
}

void PlaySound(const AudioClipRef& clip) {
    if (SoundFxManager::mInstance && clip) SoundFxManager::mInstance->Play(clip);
}
}  // namespace

const std::array<std::string, 76> GameController::levelSuffixes = MakeSuffixes();

// Touches the static values alone: the fields of a live controller, and the counters kept by
// ScoreDisplayer and BallControl, stay as they are.
void GameController::ResetStatics() {
    OnScreenCansCount = 0;
    GamePaused = false;
    hasGameEnded = false;
    selectedMode = GameModes::casualMode;
    currentLevelNumber = 1;
    currentBallObject = nullptr;
    touchStart = touchEnd = Vector3(0);
    showBallVelocity = false;
    hasHit3InARow = false;
    hasMissed = false;
    numberOfMissedMovingEnemies = 0;
    numberOfTargetsHitWithCurrentBall = 0;
    numberOfTargetsCollidedWithCurrentBall = 0;
    ballStartPosition = Vector3(0);
    screenSplat = nullptr;
    screenSplatRenderer = nullptr;
    originalCameraFOV = 0;
    isShuttingDown = false;
    lastCameraShakeTime = 0;
}

// The whole scene name must match: "level-12" is found at index 11 and gives 12, while "level-77"
// or "level-012" gives -1. Callers have to expect -1 in scenes that are not numbered levels.
int GameController::GetCurrentLevelNumber() {
    const std::string& scene = SceneManager::ActiveSceneName();
    for (std::size_t i = 0; i < levelSuffixes.size(); ++i)
        if (scene == LEVEL_NAME_PREFIX + levelSuffixes[i]) return static_cast<int>(i) + 1;
    return -1;
}

// The tests run from the highest level down, so their order matters: level 50 gets 5, level 21
// gets 4 and level 20 gets 3. A level of -1 in levelMode also falls through to 3. Casual mode is
// decided first, so the debug budget does not change it.
int GameController::BallBudget(GameModes mode, int level) {
    if (mode == GameModes::casualMode) return 10;
    if (ScoreDisplayer::DEBUG_ENABLED) return 25;
    if (level >= 46) return 5;
    if (level >= 21) return 4;
    return 3;
}

void GameController::SetCurrentBallObject(GameObject* ball) {
    currentBallObject =
        ball ? ComponentRef<BallControl>(ball->GetComponent<BallControl>()) : nullptr;
    // Forgetting the press here keeps one made on the previous ball from throwing the new one on
    // release.
    touchStart = Vector3(0);
}

// Gives null once OnQuit has run, so nothing is spawned while the program closes; callers must
// handle a null result.
GameObject* GameController::SafeInstantiate(const GameObject& original, const Vector3& position,
                                            const Quaternion& rotation) {
    if (isShuttingDown) return nullptr;
    return World::Instantiate(original, position, rotation);
}

void GameController::OnCreate() {
    // Cleared here and not in OnStart, so cans counted between the two calls are kept.
    OnScreenCansCount = 0;
    // A shake stamped in a level before would, once this level's clock came near it, make
    // this one believe its camera shakes and hold back the out-of-view checks: the round
    // would end at another moment after other levels than played alone.
    lastCameraShakeTime = 0;
    // The reference is static, so the search runs only while it is empty. The splat is hidden
    // until FadeOutScreenSplat shows it.
    if (!screenSplat) {
        if (GameObject* splat = World::Find("ScreenSplat")) {
            screenSplat = splat->ref();
            screenSplatRenderer =
                ComponentRef<SpriteRenderer>(splat->GetComponent<SpriteRenderer>());
            splat->SetActive(false);
        }
    }
    if (SoundFxManager::mInstance) SoundFxManager::mInstance->StopAllSounds();
    // A demo asked for this level starts on the scene's first frame, as its tape did; any
    // other round of a level is taped from there, to be kept when it is the player's best.
    int level = GetCurrentLevelNumber();
    RoundDemo::OnRoundCreated(level);
    if (!RoundDemo::active() && level >= 1) InputPlayback::Record();
}

void GameController::OnDestroy() {
    // A round left before its end keeps no tape.
    if (InputPlayback::recording()) InputPlayback::TakeRecording();
}

void GameController::OnStart() {
    GameObject* bar = World::Find("PreEndGameDelayProgressBar");
    SliderBar* slider = bar ? bar->GetComponent<SliderBar>() : nullptr;
    if (!slider) {
        Log::Error("preEndGameDelayProgressBar NOT FOUND");
    } else {
        preEndGameDelayProgressBar = ComponentRef<SliderBar>(slider);
        // UpdateCountdown feeds the bar percentages, hence the maximum of 100. The bar stays
        // hidden until a countdown runs.
        slider->SetMaxValue(100);
        bar->SetActive(false);
    }
    hasHit3InARow = false;
    hasMissed = false;
    numberOfMissedMovingEnemies = 0;
    if (Camera* cam = Camera::main()) {
        // AdjustPositions restores both values before it fits the view, so they must be captured
        // before the call at the end of this method.
        originalCameraFOV = cam->fieldOfView;
        originalViewport_ = cam->viewport;
    }

    const std::string& scene = SceneManager::ActiveSceneName();
    // Any scene name containing "level" selects levelMode, a looser test than
    // GetCurrentLevelNumber makes. A scene that passes here without an exact number plays with
    // level -1 and so gets 3 balls.
    selectedMode =
        scene.find("level") != std::string::npos ? GameModes::levelMode : GameModes::casualMode;
    ScoreDisplayer::ballsLeftCount = BallBudget(selectedMode, GetCurrentLevelNumber());
    hasGameEnded = false;
    GamePaused = false;
    // Gravity belongs to the whole world and a thrown ball changes it, so each round puts the
    // scene's own value back.
    Physics::SetGravity(gameGravity);

    if (!scoreCard) scoreCard = ObjectRef(World::Find("scoreCard"));
    // The counters are reset before the messages to the score card below, so the card does not
    // draw the last round's numbers.
    ScoreDisplayer::pointsGainedCount = 0;
    ScoreDisplayer::targetLeftCount = 0;
    if (GameObject* card = scoreCard.Get())
        scoreDisplayer = ComponentRef<ScoreDisplayer>(card->GetComponent<ScoreDisplayer>());

    BallControl::ballUsedCount = 0;
    numberOfTargetsHitWithCurrentBall = 0;
    numberOfTargetsCollidedWithCurrentBall = 0;
    SendToScoreCard("ShowChangedBallCount");
    SendToScoreCard("ShowChangedPoints");

    currentLevelNumber = GetCurrentLevelNumber();
    if (ScoreDisplayer* sd = scoreDisplayer.Get()) sd->SetLevelNumber(currentLevelNumber);
    if (GameObject* m = messageDisplayerObject.Get()) m->SetActive(false);
    // A demo leaves the player's stored last level alone. In a scene without a level number, -1 is
    // stored.
    if (!RoundDemo::active()) Store::SetInt("lastLevelNumberPlayed", currentLevelNumber);
    keyThrow_.ResetRound();
    Invoke("lateLoadBall", 0.8f);
    AdjustPositions();
}

void GameController::SendToScoreCard(const char* message) {
    if (GameObject* card = scoreCard.Get()) World::SendMessage(*card, message);
}

void GameController::OnFrame() {
    float w = static_cast<float>(Screen::width()), h = static_cast<float>(Screen::height());
    // While the size differs from the last one handled, this counts down from 5 once a frame, so
    // the layout is redone on the fifth such frame and not on each step of a window drag.
    // AdjustPositions stores the new size, which stops the count.
    if (w != lastScreenWidth || h != lastScreenHeight) adjustPositionCountdown -= 1;
    if (adjustPositionCountdown == 0) {
        AdjustPositions();
        adjustPositionCountdown = 5;
    }
    // While paused or after the final screen, the keys still get their frame, but with no ball and
    // no permission to throw. Everything below, the end checks included, stands still.
    if (GamePaused || hasShownEndGameScreen) {
        Vector3 a, b;
        keyThrow_.Frame(nullptr, false, a, b);
        return;
    }

    // With the last can gone the round ends after 1.5 seconds. Setting hasInvokedEndGame here also
    // keeps the next block from scheduling a second, later end.
    if (OnScreenCansCount < 1 && !hasInvokedEndGame) {
        hasInvokedEndGame = true;
        hasGameEnded = true;
        CancelInvoke("EndGame");
        Invoke("EndGame", 1.5f);
    }
    // Reached when the round was declared over while cans still stand. They get 5 seconds in which
    // they may yet fall, with the timer sound and the progress bar.
    if (hasGameEnded && !hasInvokedEndGame) {
        hasInvokedEndGame = true;
        if (OnScreenCansCount > 0) {
            endGameDelayBeforePopup = 5.0f;
            PlaySound(preEndGameTimerSound);
            preEndGameDelayStartTimeInSeconds = Time::time();
        }
        CancelInvoke("EndGame");
        Invoke("EndGame", endGameDelayBeforePopup);
    }
    // A start time of 0 means no countdown was begun. If the last can falls while one runs, the
    // pending call is cancelled first, so EndGame runs now and not a second time when the delay is
    // up.
    if (hasInvokedEndGame && preEndGameDelayStartTimeInSeconds != 0) {
        UpdateCountdown();
        if (OnScreenCansCount < 1) {
            CancelInvoke("EndGame");
            EndGame();
        }
    }

    ScoreDisplayer::targetLeftCount = OnScreenCansCount;
    if (ScoreDisplayer* sd = scoreDisplayer.Get()) sd->ShowChangedTargetCount();

    BallControl* ball = currentBallObject.Get();
    Vector3 keyStart, keyEnd;
    // During a demo the round takes only the tape's pointer: the player's skips, pauses and
    // goes back, and nothing the player does throws.
    bool demo = RoundDemo::active();
    bool pointerCounts = !demo || InputPlayback::pointerFromTape();
    bool keyThrow =
        keyThrow_.Frame(ball, RoundKeyGate::RoundTakesKeys() && !demo, keyStart, keyEnd);
    // Presses count only while the ball is active. One made earlier leaves touchStart at zero, so
    // its release throws nothing.
    if (ball && ball->isBallActive) {
        if (Input::GetMouseButtonDown(0) && pointerCounts) {
            touchStart = Input::mousePosition();
            KeyThrow::pointerSinceKeys = true;
            InputPlayback::RecordPointer(TapeEvent::Kind::Down, Vector2(touchStart));
        }
        if (Input::GetMouseButtonUp(0) && pointerCounts && !IsZero(touchStart)) {
            touchEnd = Input::mousePosition();
            InputPlayback::RecordPointer(TapeEvent::Kind::Up, Vector2(touchEnd));
            Throw(*ball, touchStart, touchEnd, "pointer");
            // Leaving early only postpones the score card: the last shown counts are unchanged, so
            // the next frame still sees the difference.
            return;
        }
        if (keyThrow) {
            // A tape plays a throw by keys as the swipe it stood for.
            InputPlayback::RecordPointer(TapeEvent::Kind::Down, Vector2(keyStart), 1);
            InputPlayback::RecordPointer(TapeEvent::Kind::Up, Vector2(keyEnd));
            Throw(*ball, keyStart, keyEnd, "keys");
            return;
        }
    }

    if (selectedMode == GameModes::levelMode && OnScreenCansCount < 1) hasGameEnded = true;
    if (ScoreDisplayer::ballsLeftCount != lastBallCount) {
        SendToScoreCard("ShowChangedBallCount");
        lastBallCount = ScoreDisplayer::ballsLeftCount;
    }
    if (ScoreDisplayer::pointsGainedCount != lastPointsCount) {
        SendToScoreCard("ShowChangedPoints");
        lastPointsCount = ScoreDisplayer::pointsGainedCount;
    }
    if (showBallVelocity && messageDisplayerObject) {
        if (OnScreenCansCount < 1) {
            messageDisplayer::message = "GOAL!";
        } else {
            // Gives "2 BALLS LEFT" but "1 BALL LEFT".
            int left = ScoreDisplayer::ballsLeftCount;
            messageDisplayer::message =
                std::to_string(left) + (left >= 2 ? " BALLS LEFT" : " BALL LEFT");
        }
        showBallVelocity = false;
        lastShowBallVelocity = false;
        // The banner plays each time it is enabled; without this nothing would ever show the
        // message that was just written.
        if (GameObject* banner = messageDisplayerObject.Get()) {
            banner->SetActive(false);
            banner->SetActive(true);
        }
    }
}

void GameController::Throw(BallControl& ball, Vector3 from, Vector3 to, const char* input) {
    // DoInput returns nothing, so a throw is recognised by the change in ballUsedCount. A swipe
    // that leaves the count alone writes no trace.
    int before = BallControl::ballUsedCount;
    ball.DoInput(from, to);
    if (BallControl::ballUsedCount == before) return;
    Vector3 swipe = BallControl::SwipeInWorld(from, to);
    Trace::Event("ball thrown", {{"input", std::string(input)},
                                 {"swipeX", static_cast<double>(swipe.x)},
                                 {"swipeY", static_cast<double>(swipe.y)}});
}

void GameController::UpdateCountdown() {
    SliderBar* bar = preEndGameDelayProgressBar.Get();
    if (!bar) return;
    bar->gameObject().SetActive(true);
    double elapsed = Time::time() - preEndGameDelayStartTimeInSeconds;
    // With a delay of 5 seconds, 2.5 seconds elapsed give 2.5 * 100 / 5 = 50, half the bar.
    bar->SetValue(static_cast<float>(elapsed * 100.0 / endGameDelayBeforePopup));
}

void GameController::lateLoadBall() {
    GameObject* tpl = ballObject.Get();
    if (!tpl) {
        Log::Error("GameController has no ball template");
        return;
    }
    // The copy takes the template's own position and rotation, so moving the template in the scene
    // moves where new balls appear.
    GameObject* ball =
        World::Instantiate(*tpl, tpl->transform().position(), tpl->transform().rotation());
    SetCurrentBallObject(ball);
}

void GameController::OnBallDestroyed() {
    ScoreDisplayer::ballsLeftCount -= 1;
    // Cleared before loading: if the template is missing, no ball is current and OnFrame accepts
    // no throw.
    SetCurrentBallObject(nullptr);
    lateLoadBall();
}

void GameController::EndGame() {
    // The round goes on while both balls and cans remain. With 2 balls left and one can standing,
    // the count drops to 1, a new ball is loaded, and the cleared flags let OnFrame schedule an
    // end again later.
    if (ScoreDisplayer::ballsLeftCount > 0 && OnScreenCansCount > 0) {
        hasInvokedEndGame = false;
        hasGameEnded = false;
        ScoreDisplayer::ballsLeftCount -= 1;
        lateLoadBall();
        return;
    }
    hasInvokedEndGame = true;
    // Equal flags mean there is nothing to show: both true when the final screen is already up,
    // both false when the round has not been declared over.
    if (hasShownEndGameScreen == hasGameEnded) return;
    // The last ball's results become flags before its counters are cleared and before the final
    // screen is called, so its handler finds them up to date.
    if (numberOfTargetsHitWithCurrentBall >= 3) hasHit3InARow = true;
    if (numberOfTargetsCollidedWithCurrentBall <= 0) hasMissed = true;
    numberOfTargetsHitWithCurrentBall = 0;
    numberOfTargetsCollidedWithCurrentBall = 0;
    PlaySound(OnScreenCansCount < 1 ? levelFinishedSound : levelFailedSound);
    if (GameObject* ui = World::FindWithTag("uiControl"))
        World::SendMessage(*ui, "ShowFinalScoreCard");
    hasShownEndGameScreen = hasGameEnded;
}

void GameController::AdjustPositions() {
    float sw = static_cast<float>(Screen::width()), sh = static_cast<float>(Screen::height());
    if (GameObject* orthoObj = World::Find("OrthoCamera"))
        if (Camera* ortho = orthoObj->GetComponent<Camera>()) {
            // The barriers stand four screen widths beyond each edge, which is 4.5 widths from the
            // middle.
            float xLeft = ortho->ScreenToWorldPoint({-4 * sw, 0, 0}).x;
            float xRight = ortho->ScreenToWorldPoint({5 * sw, 0, 0}).x;
            // On a window narrower than any the play field fits, screen widths would put the
            // barriers among the cans; they stand as far out as on the narrowest one.
            if (sh > 0 && sw / sh < kNarrowestAspect) {
                float middle = ortho->ScreenToWorldPoint({sw / 2, 0, 0}).x;
                // At an aspect of 0.2, k is 0.25 / 0.2 = 1.25, so 4.5 widths become 5.625, the
                // distance a screen of the same height has at aspect 0.25.
                float k = kNarrowestAspect / (sw / sh);
                xLeft = middle + (xLeft - middle) * k;
                xRight = middle + (xRight - middle) * k;
            }
            if (GameObject* l = World::Find("BarrierLeft")) {
                Vector3 p = l->transform().position();
                l->transform().SetPosition({xLeft, p.y, p.z});
            }
            if (GameObject* r = World::Find("BarrierRight")) {
                Vector3 p = r->transform().position();
                r->transform().SetPosition({xRight, p.y, p.z});
            }
        }
    // Stored before the early returns below; otherwise a scene lacking the camera or the bounds
    // would repeat this work every few frames.
    lastScreenWidth = sw;
    lastScreenHeight = sh;
    Camera* cam = Camera::main();
    if (!cam) return;
    // Starting from the original view keeps repeated resizes from adding their widening together.
    cam->fieldOfView = originalCameraFOV;
    cam->viewport = originalViewport_;
    GameObject* ref = World::Find("GameBoundsReference");
    BoxCollider* box = ref ? ref->GetComponent<BoxCollider>() : nullptr;
    if (!box) return;
    float aspect = sw / sh;
    // No field of view shows the play field on a window narrower than this; such a window gets
    // the view of the narrowest one, centred between bars, instead of a view that misses the
    // cans (and counts them as knocked out of sight).
    if (aspect < kNarrowestAspect) {
        // For a full-height viewport at aspect 0.2, h is 0.8 and y becomes 0.1, leaving a bar of a
        // tenth of the screen above and below.
        float h = originalViewport_.w * aspect / kNarrowestAspect;
        cam->viewport.y = originalViewport_.y + (originalViewport_.w - h) * 0.5f;
        cam->viewport.w = h;
        aspect = kNarrowestAspect;
    }
    // The limit is about 0.372. Wider screens keep the original field of view.
    if (aspect > 9.0f / 24.2f) {
        Log::Debug("AdjustPositions::Not rescaling");
        return;
    }
    Vector3 p = ref->transform().position();
    Vector3 s = box->size();
    // Projects the two ends of the bounds into viewport fractions, where 0 to 1 is visible. It
    // reads the camera's current field of view, so it must run again after each widening step.
    auto edges = [&](float& left, float& right) {
        left = cam->WorldToViewportPoint({p.x - s.x / 22, 0, p.z}).x;
        right = cam->WorldToViewportPoint({p.x + s.x / 22, 0, p.z}).x;
    };
    float left, right;
    edges(left, right);
    if (left > 0 && right > 0 && right < 1) return;
    // Widen the view in small steps until the bounds fit; the cap only guards a broken scene.
    for (int i = 0; i < 2400 && !(left >= 0 && right >= 0 && right <= 1); ++i) {
        // The loop can add at most 2400 * 0.05 = 120 degrees.
        cam->fieldOfView += 0.05f;
        edges(left, right);
    }
}

void GameController::ShakeScreen() {
    float now = static_cast<float>(Time::timeSinceLevelLoad());
    // A shake stamped at 10.0 blocks a new one at 10.3 but not at 10.6. As the stamp starts at 0,
    // none begins in a level's first half second. The sound below plays either way.
    if (now - lastCameraShakeTime > kScreenShakeSeconds) {
        // With reduced motion the view stays still; the shake's time is kept all the same, so
        // the round scores exactly as it would.
        GameObject* cam = PlayerOptions::ReducedMotion() ? nullptr : World::Find("Main Camera");
        if (cam) {
            TweenSettings s;
            s.time = kScreenShakeSeconds;
            Tweens::ShakePosition(*cam, {0.8f, 0.8f, 0}, s);
        }
        lastCameraShakeTime = now;
    }
    if (SoundFxManager::mInstance) PlaySound(SoundFxManager::mInstance->screenSplatSound);
}

bool GameController::IsScreenShaking() {
    // The shake's time outlives its level while level time starts again at 0: one stamped
    // later than now belongs to a level before and shakes nothing here.
    float since = static_cast<float>(Time::timeSinceLevelLoad()) - lastCameraShakeTime;
    return lastCameraShakeTime > 0 && since >= 0 && since < kScreenShakeSeconds;
}

void GameController::FadeOutScreenSplat() {
    if (SoundFxManager::mInstance) PlaySound(SoundFxManager::mInstance->screenSplatSound);
    GameObject* splat = screenSplat.Get();
    // The splat flashes over the whole view: not for a player who asked for less motion.
    if (!splat || PlayerOptions::ReducedMotion()) return;
    splat->SetActive(true);
    // Ends a fade still running, so two tweens do not set the splat's alpha against each other.
    Tweens::Stop(gameObject());
    TweenSettings s;
    s.time = 3.0f;
    s.ease = Ease::easeOutQuad;
    s.onUpdate = "FadeOutScreenSplatStateUpdateCallBack";
    s.onComplete = "FadeOutScreenSplatStateComplete";
    // The value runs from 100 to 0 and the callback divides it by 100 for the alpha. With this
    // easing it falls fastest at first: after 1.5 of the 3 seconds it is 25, an alpha of 0.25.
    Tweens::ValueTo(gameObject(), 100, 0, s);
}

void GameController::FadeOutScreenSplatStateUpdateCallBack(float newValue) {
    SpriteRenderer* r = screenSplatRenderer.Get();
    if (!r) {
        Log::Info("SpriteRenderer not found");
        return;
    }
    r->SetColor(Color(1, 1, 1, newValue / 100.0f));
}

void GameController::FadeOutScreenSplatStateComplete() {
    if (GameObject* splat = screenSplat.Get()) splat->SetActive(false);
}

void GameController::OnQuit() {
    isShuttingDown = true;
}

void GameController::Describe(TypeBuilder<GameController>& t) {
    // Invoke, CancelInvoke and the tween settings name methods by text, so the names registered
    // here must stay spelled the same as those strings.
    t.field("gameGravity", &GameController::gameGravity)
        .field("scoreCard", &GameController::scoreCard)
        .field("messageDisplayerObject", &GameController::messageDisplayerObject)
        .field("ballObject", &GameController::ballObject)
        .field("preEndGameTimerSound", &GameController::preEndGameTimerSound)
        .field("levelFinishedSound", &GameController::levelFinishedSound)
        .field("levelFailedSound", &GameController::levelFailedSound)
        .field("endGameDelayBeforePopup", &GameController::endGameDelayBeforePopup)
        .call("lateLoadBall", &GameController::lateLoadBall)
        .call("OnBallDestroyed", &GameController::OnBallDestroyed)
        .call("EndGame", &GameController::EndGame)
        .call("AdjustPositions", &GameController::AdjustPositions)
        .call("ShakeScreen", &GameController::ShakeScreen)
        .call("FadeOutScreenSplat", &GameController::FadeOutScreenSplat)
        .call("FadeOutScreenSplatStateUpdateCallBack",
              &GameController::FadeOutScreenSplatStateUpdateCallBack)
        .call("FadeOutScreenSplatStateComplete", &GameController::FadeOutScreenSplatStateComplete);
}
