/*
 * Runs the screens around a round: the pause board, the end card, the moves between scenes, the
 * ads and the demos. Buttons arrive by name in buttonUp and keys through the back key handlers,
 * while later steps are chained by delayed calls, tween callbacks and transition messages naming
 * methods registered in Describe. A finished round goes from ShowFinalScoreCard through
 * levelModeFinalCalculation and StoreResult to the end buttons. Pausing uses both the time scale
 * and GameController::GamePaused. An active RoundDemo diverts several of these paths, so its
 * result is not stored as the player's.
 */
#include "gameplay/UIControl.h"

#include <algorithm>

#include "ads/AdsCountdown.h"
#include "ads/InterstitialAdListener.h"
#include "audio/SoundFxManager.h"
#include "display/ScreenTransition.h"
#include "display/WideLayout.h"
#include "gameplay/GameController.h"
#include "gameplay/KeptRoundScreens.h"
#include "gameplay/LevelManager.h"
#include "gameplay/RoundDemo.h"
#include "gameplay/ScoreDisplayer.h"
#include "gameplay/WorldController.h"
#include "gameplay/starDisplayController.h"
#include "platform/FocusOwner.h"
#include "platform/GameObject.h"
#include "platform/InputPlayback.h"
#include "platform/KeptRounds.h"
#include "platform/KeyValueStore.h"
#include "platform/Log.h"
#include "platform/ModalStack.h"
#include "platform/Random.h"
#include "platform/Registration.h"
#include "platform/SceneManager.h"
#include "platform/Screen.h"
#include "platform/TextMesh.h"
#include "platform/Time.h"
#include "platform/Trace.h"
#include "platform/Tween.h"
#include "platform/World.h"
#include "screens/LoadingScreenController.h"
#include "widgets/GenericButton.h"

namespace {
constexpr const char* kBestScoreKey = "BestScore";
// The wide buttons under the pause board and the end card.
constexpr const char* kShowMe = "ShowMeButton";
constexpr const char* kWatch = "WatchButton";

void PlayClip(const AudioClipRef& clip) {
    if (SoundFxManager* sound = SoundFxManager::GetInstance())
        if (clip) sound->Play(clip);
}

void Slide(GameObject& object, const Vector3& to, float seconds, Ease ease, bool local,
           const char* then, ObjectRef thenTarget) {
    // An object may still be sliding the other way, as when the pause board is reopened while
    // closing; two moves at once would pull it to different places.
    Tweens::Stop(object);
    TweenSettings s;
    s.time = seconds;
    s.ease = ease;
    s.isLocal = local;
    // showPauseBoard sets the time scale to 0 before it slides the board in, so a slide in game
    // time would never advance.
    s.ignoreTimeScale = true;
    if (then) {
        s.onComplete = then;
        s.onCompleteTarget = thenTarget;
    }
    Tweens::MoveTo(object, to, s);
}
}  // namespace

// The names given to call are the strings used by Invoke, the tween callbacks and the transition
// messages in this class. Renaming a method means changing its string in each of those places too.
// The cast on ShowInterstitial picks the overload that takes no arguments.
void UIControl::Describe(TypeBuilder<UIControl>& t) {
    t.field("pauseBoard", &UIControl::pauseBoard)
        .field("leveScoreCard", &UIControl::leveScoreCard)
        .field("fullBlackTransBackGround", &UIControl::fullBlackTransBackGround)
        .field("winLoseText", &UIControl::winLoseText)
        .field("nextButton", &UIControl::nextButton)
        .field("ButtonGroup_levelMode", &UIControl::ButtonGroup_levelMode)
        .field("ButtonGroup_failedLevelMode", &UIControl::ButtonGroup_failedLevelMode)
        .field("displaystars", &UIControl::displaystars)
        .field("tutorialObject", &UIControl::tutorialObject)
        .field("winSound", &UIControl::winSound)
        .field("winTune", &UIControl::winTune)
        .field("lostSound", &UIControl::lostSound)
        .field("lostTune", &UIControl::lostTune)
        .call("buttonUp", &UIControl::buttonUp)
        // the transitions' mid-point message: the interstitial while the screen is covered
        .call("ShowInterstitial",
              static_cast<bool (ScreenController::*)()>(&ScreenController::ShowInterstitial))
        .call("showPauseBoard", &UIControl::showPauseBoard)
        .call("hidePauseBoard", &UIControl::hidePauseBoard)
        .call("onPauseBoardHidden", &UIControl::onPauseBoardHidden)
        .call("DeactivatePauseBoard", &UIControl::DeactivatePauseBoard)
        .call("Unpause", &UIControl::Unpause)
        .call("GotoMainMenu", &UIControl::GotoMainMenu)
        .call("HandleReplayButton", &UIControl::HandleReplayButton)
        .call("Replay", &UIControl::Replay)
        .call("PrepareReplay", &UIControl::PrepareReplay)
        .call("showReplaySceneCard", &UIControl::showReplaySceneCard)
        .call("HandleNextButton", &UIControl::HandleNextButton)
        .call("onLoadingNextSceneTransitionComplete",
              &UIControl::onLoadingNextSceneTransitionComplete)
        .call("showLoadingNextSceneCard", &UIControl::showLoadingNextSceneCard)
        .call("DisplayADs", &UIControl::DisplayADs)
        .call("ShowInterstitialAfterWaitOverlay", &UIControl::ShowInterstitialAfterWaitOverlay)
        .call("OnInterstitialClosedSignalFromListener",
              &UIControl::OnInterstitialClosedSignalFromListener)
        .call("ShowBannerAdAfterDelay", &UIControl::ShowBannerAdAfterDelay)
        .call("HideTutorialObject", &UIControl::HideTutorialObject)
        .call("ToggleBackgroundAudio", &UIControl::ToggleBackgroundAudio)
        .call("ShowFinalScoreCard", &UIControl::ShowFinalScoreCard)
        .call("levelModeFinalCalculation", &UIControl::levelModeFinalCalculation)
        .call("showEndLevelButtons", &UIControl::showEndLevelButtons)
        .call("OnStarAnimationsComplete", &UIControl::OnStarAnimationsComplete)
        .call("PlayEndLevelSounds", &UIControl::PlayEndLevelSounds)
        .call("ReloadAfterDemo", &UIControl::ReloadAfterDemo);
}

void UIControl::OnStart() {
    // A round in play keeps the arrows and Return for its throw; the boards take keys as dialogs.
    FocusOwner::SetScreenNavigates(false);
    // Both boards use the same kind of key handler; the pause flag is what lets the pause board
    // close on the back key where the end card leaves for the menu.
    pauseKeys_.screen = cardKeys_.screen = this;
    pauseKeys_.pause = true;
    // Has to come before cameraPosition is read below: that field becomes (0, 9000, 0), the point
    // both the pause board and the end card slide to.
    transform().SetPosition(Vector3(0, 9000, 0));
    if (GameObject* board = pauseBoard.Get()) {
        board->SetActive(false);
        // Remembered as the place hidePauseBoard slides the board back to.
        originalPauseBoardPos = board->transform().position();
    }
    CancelInvoke("ShowInterstitialAfterWaitOverlay");
    inGameScore = ObjectRef(World::FindWithTag("inGameScore"));
    cameraPosition = transform().position();
    int level = GameController::GetCurrentLevelNumber();
    if (RoundDemo::active()) {
        // A demo takes no keys for a throw: Return presses its skip button.
        FocusOwner::SetScreenNavigates(true);
        FocusButton(World::Find("DemoRibbon"), "SkipDemoButton");
        HideBannerAd();
    } else {
        LevelManager::SetLastPlayedLevelNumber(level);
        if (level >= 1) hasProof_ = RoundDemo::Proof(SceneManager::ActiveSceneName(), proof_);
    }
    if (auto* listener = GetComponent<InterstitialAdListener>())
        listener->handler = gameObject().ref();
    StartRoutine(StartSequence());
}

Routine UIControl::StartSequence() {
    co_await WaitGameSeconds(2.0f);
    if (RoundDemo::active()) {
        // The game plays: no hint, and no ad over what it shows.
        HideEndLevelButtonGroups();
        hidePauseBoard(true);
        co_return;
    }
    // The hint appears on the first level every time, and on other levels as long as no best score
    // above 0 has been stored.
    if (Store::GetInt(kBestScoreKey, 0) == 0 || SceneManager::ActiveSceneName() == "level-1") {
        if (const GameObject* hint = tutorialObject.Get()) {
            // Under the screen, so it is drawn by the boards' camera over the play field.
            GameObject* copy = World::Instantiate(*hint, &transform());
            if (copy) {
                copy->SetActive(true);
                // The reference is to the copy, so HideTutorialObject switches off the copy and
                // leaves the original object alone.
                tutorialObjectInstance = copy->ref();
            }
        }
    }
    HideEndLevelButtonGroups();
    // No board is open at this point; the call is made for its other effects, which are restoring
    // the time scale, hiding the backdrop and bringing the score card in.
    hidePauseBoard(true);
    SetupAds();
    ShowBannerAd(true);
}

void UIControl::OnFrame() {}

// Returns true in each case, so the key is used up here. After the round it leaves for the menu,
// otherwise it switches between paused and playing.
bool UIControl::HandleBackKey() {
    // A dialog over the boards (options) and the boards themselves have had the key first.
    if (GameController::hasGameEnded) {
        GotoMainMenu();
        return true;
    }
    if (GameController::GamePaused) {
        GameController::GamePaused = false;
        hidePauseBoard(true);
    } else {
        GameController::GamePaused = true;
        showPauseBoard();
    }
    return true;
}

bool UIControl::BoardKeys::HandleBackKey() {
    // The end card's handler falls through to the menu. So does the pause board's once the round
    // has ended, because there is no play left to resume.
    if (pause && !GameController::hasGameEnded) {
        GameController::GamePaused = false;
        screen->hidePauseBoard(true);
        return true;
    }
    screen->GotoMainMenu();
    return true;
}

// A missing board, child or button leaves the focus where it was, so callers need no checks of
// their own.
void UIControl::FocusButton(GameObject* board, const char* name) {
    Transform* t = board ? board->transform().Find(name) : nullptr;
    if (auto* button = t ? t->gameObject().GetComponent<GenericButton>() : nullptr)
        FocusOwner::Focus(button);
}

void UIControl::OnDestroy() {
    // Left during a demo (home, restart): it ends there.
    RoundDemo::End(true);
    // Undoes the setting made in OnStart, which is held statically by FocusOwner and would
    // otherwise carry over to the next screen.
    FocusOwner::SetScreenNavigates(true);
    CancelInvoke("PrepareReplay");
    CancelInvoke("Replay");
    CancelInvoke("ShowBannerAdAfterDelay");
}

void UIControl::HandleButtonClick(GenericButton& button) {
    buttonUp(button.name());
}

// The order of the tests matters. During a demo the replay and restart names are caught by the
// demo branch first, so they hand the level back to the player instead of reaching
// HandleReplayButton and its chance of an ad. A name that matches nothing is ignored.
void UIControl::buttonUp(const std::string& name) {
    if (name == "PauseButton") {
        GameController::GamePaused = true;
        showPauseBoard();
    } else if (name == "HomeButton") {
        // The pause board may have left the time scale at 0; it is put back before the delayed
        // move to the menu is set up.
        Time::SetTimeScale(GameController::TIME_SCALE);
        if (SoundFxManager* sound = SoundFxManager::GetInstance()) sound->PlayClickSound();
        Invoke("GotoMainMenu", 0.5f);
    } else if (name == kShowMe) {
        StartDemo(false);
    } else if (name == kWatch) {
        StartDemo(true);
    } else if (name == "SkipDemoButton") {
        FinishDemo(true);
    } else if (RoundDemo::active() && (name == "ReplayButton" || name == "RestartButton" ||
                                       name == "InGameRestartButton")) {
        // Starting the level again from a demo gives it back to the player, with no ad.
        FinishDemo(true);
    } else if (name == "ReplayButton" || name == "RestartButton") {
        hidePauseBoard(true);
        // Drops a restart still waiting from the in-game button, so the level is not loaded a
        // second time.
        CancelInvoke("HandleReplayButton");
        HandleReplayButton();
    } else if (name == "InGameRestartButton") {
        hidePauseBoard(true);
        // Cancelling before arming means quick repeated presses restart the quarter second and
        // lead to one load.
        CancelInvoke("HandleReplayButton");
        Invoke("HandleReplayButton", 0.25f);
    } else if (name == "ResumeButton") {
        if (SoundFxManager* sound = SoundFxManager::GetInstance()) sound->PlayClickSound();
        hidePauseBoard(true);
        GameController::GamePaused = false;
        Invoke("Unpause", 0.5f);
    } else if (name == "NextLevelButton") {
        HideEndLevelButtonGroups();
        // Holds the level to load, which is how HandleNextButton reads it: after level 5 it is 6.
        // Casual play reports -1, so this gives 0, which has no scene name of its own.
        currentLevelNumber = GameController::GetCurrentLevelNumber() + 1;
        HandleNextButton();
    } else if (name == "SoundToggle") {
        hidePauseBoard(true);
        GameController::GamePaused = false;
        Invoke("ToggleBackgroundAudio", 1.0f);
    } else if (name == "MusicToggle") {
        hidePauseBoard(true);
        GameController::GamePaused = false;
    }
}

void UIControl::SendToScoreCard(const char* message) {
    if (GameObject* card = inGameScore.Get()) World::SendMessage(*card, message);
}

void UIControl::SetBackdrop(bool shown) {
    if (GameObject* backdrop = fullBlackTransBackGround.Get()) backdrop->SetActive(shown);
}

void UIControl::showPauseBoard() {
    Time::SetTimeScale(0);
    SendToScoreCard("hideScoreCard");
    SetBackdrop(true);
    GameObject* board = pauseBoard.Get();
    if (!board) return;
    // The board is made active before its buttons are laid out, it joins the modal stack and one
    // of its buttons takes the focus.
    board->SetActive(true);
    // The last argument is always false here, so the pause board never offers the kept round; that
    // button belongs to the end card.
    LayOutExtraButtons(board, hasProof_ && !RoundDemo::active(), false);
    ModalStack::Push(*board, &pauseKeys_);
    // The board opens on its first choice, with the ring at once for a player on keys.
    FocusButton(board, "ResumeButton");
    Slide(*board, cameraPosition, kBoardSlideSeconds, Ease::linear, false, nullptr, {});
    Trace::Event("screen shown",
                 {{"screen", SceneManager::ActiveSceneName()}, {"section", board->name()}});
}

// Serves both to close an open board and to bring the screen back to its playing state, so it has
// to work when the board was never shown. Callers that resume play change GamePaused themselves,
// as this method leaves it alone.
void UIControl::hidePauseBoard(bool shouldShowScoreBoard) {
    Time::SetTimeScale(GameController::TIME_SCALE);
    if (shouldShowScoreBoard) SendToScoreCard("showIngameScore");
    SetBackdrop(false);
    if (GameObject* board = pauseBoard.Get()) {
        ModalStack::Remove(*board);
        // Only a board that was really open is traced as hidden, since this method is also called
        // with it closed.
        if (board->activeSelf())
            Trace::Event("screen hidden",
                         {{"screen", SceneManager::ActiveSceneName()}, {"section", board->name()}});
        Slide(*board, originalPauseBoardPos, kBoardSlideSeconds, Ease::linear, false,
              "onPauseBoardHidden", gameObject().ref());
    }
    // The slide's completion callback also ends in DeactivatePauseBoard, so the board is switched
    // off by whichever comes first and the second call changes nothing. Cancelling first keeps a
    // single timer pending.
    CancelInvoke("DeactivatePauseBoard");
    Invoke("DeactivatePauseBoard", 0.6f);
}

void UIControl::onPauseBoardHidden() {
    DeactivatePauseBoard();
}

void UIControl::DeactivatePauseBoard() {
    if (GameObject* board = pauseBoard.Get()) board->SetActive(false);
}

void UIControl::Unpause() {
    GameController::GamePaused = false;
}

void UIControl::GotoMainMenu() {
    // Leaving from a demo brings no ad; leaving from a round of the player's own allows one.
    LoadingScreenController::shouldShowInterstitial = !RoundDemo::active();
    LoadThroughLoadingScene("TitleScene");
}

void UIControl::HandleReplayButton() {
    int r = Random::Range(0, 100);
    // The draw is tested first, so ad availability is asked only for a draw above 70. The
    // transition is given the scene to load as well, which is why this branch returns without
    // loading it itself.
    if (r > 70 && CanDisplayAD()) {
        GenericTransition(1.0f, 0.5f, 0.5f, 0.25f, &gameObject(), "ShowInterstitial", "",
                          SceneManager::ActiveSceneName(), "Preparing to Restart Level");
        return;
    }
    LoadThroughLoadingScene(SceneManager::ActiveSceneName());
}

void UIControl::Replay() {
    // From level 6 on, a draw above 80 lets the loading screen show an ad.
    if (GameController::GetCurrentLevelNumber() > 5 && Random::Range(0, 100) > 80)
        LoadingScreenController::shouldShowInterstitial = true;
    LoadThroughLoadingScene(SceneManager::ActiveSceneName());
}

void UIControl::PrepareReplay() {
    Replay();
    Invoke("Replay", 1.0f);
}

void UIControl::showReplaySceneCard() {
    Replay();
}

std::string UIControl::LevelSceneName(int levelNumber) const {
    // The suffix table starts at index 0, so level 1 uses entry 0 and the last level uses entry
    // numberOfLevels - 1. Anything outside that range gives an empty name, which the callers
    // replace with the active scene.
    if (levelNumber < 1 || levelNumber > GameController::numberOfLevels) return {};
    return GameController::LEVEL_NAME_PREFIX + GameController::levelSuffixes[levelNumber - 1];
}

void UIControl::HandleNextButton() {
    // The number here is the level to load, so the last level itself still passes; only one beyond
    // it means the game is won.
    if (currentLevelNumber > GameController::numberOfLevels) {
        ReplaceScene("GameWonScene");
        return;
    }
    // Casual play has no level after it: its next round is another casual one.
    std::string next = LevelSceneName(currentLevelNumber);
    LoadThroughLoadingScene(next.empty() ? SceneManager::ActiveSceneName() : next);
}

void UIControl::onLoadingNextSceneTransitionComplete() {
    // Here the number stands for the level just played, unlike in HandleNextButton: 4 loads level
    // 5. On the last level there is no next one and the game-won scene follows.
    if (currentLevelNumber < GameController::numberOfLevels) {
        std::string next = LevelSceneName(currentLevelNumber + 1);
        LoadingScreenController::shouldShowInterstitial = true;
        LoadThroughLoadingScene(next.empty() ? SceneManager::ActiveSceneName() : next);
        return;
    }
    ReplaceScene("GameWonScene");
}

void UIControl::showLoadingNextSceneCard() {
    onLoadingNextSceneTransitionComplete();
}

bool UIControl::CanDisplayAD() {
    // No ad after the last level: the game-won screen follows at once.
    if (GameController::GetCurrentLevelNumber() + 1 > GameController::numberOfLevels) return false;
    return CanShowInterstitial(false);
}

void UIControl::DisplayADs() {
    Time::SetTimeScale(GameController::TIME_SCALE);
    // An earlier wait still running is cancelled, so that two of them do not each bring up an ad.
    CancelShowInterstitialWaitOverlayThenShowInterstitialUsingInvoke();
    ShowInterstitialWaitOverlayThenShowInterstitialUsingInvoke(2.0f);
}

void UIControl::ShowInterstitialAfterWaitOverlay() {
    CancelInvoke("ShowInterstitialAfterWaitOverlay");
    // When no ad comes up there will be no closing signal either, so the handler is called
    // directly; otherwise the wait overlay would stay on the screen.
    if (!ShowInterstitial()) OnInterstitialClosedSignalFromListener();
}

void UIControl::OnInterstitialClosedSignalFromListener() {
    HideInterstitialWaitOverlay();
}

// Hands the whole sequence to the ScreenTransition in the scene: the fades, the messages sent to
// the listener at the middle and at the end, and the scene to load. The messages have to be names
// registered in Describe when this object is the listener.
void UIControl::GenericTransition(float inDuration, float outDuration,
                                  float fullAlphaPreMessageDuration,
                                  float fullAlphaPostMessageDuration, GameObject* listener,
                                  const std::string& midTransitionMessageToSend,
                                  const std::string& endTransitionMessageToSend,
                                  const std::string& nextSceneName, const std::string& title) {
    HideBannerAd();
    ScreenTransition* transition = World::FindObjectOfType<ScreenTransition>(true);
    if (!transition) return;
    ScreenTransition::Settings s;
    s.inDuration = inDuration;
    s.outDuration = outDuration;
    s.fullAlphaPreMessageDuration = fullAlphaPreMessageDuration;
    s.fullAlphaPostMessageDuration = fullAlphaPostMessageDuration;
    s.listener = listener ? listener->ref() : ObjectRef();
    s.midMessage = midTransitionMessageToSend;
    s.endMessage = endTransitionMessageToSend;
    s.nextSceneName = nextSceneName;
    s.title = title;
    s.waitText = "Please wait...";
    transition->Begin(s);
}

void UIControl::ShowBannerAdAfterDelay() {
    ShowBannerAd(true);
}

void UIControl::HideTutorialObject() {
    GameObject* hint = tutorialObjectInstance.Get();
    if (!hint || !hint->activeSelf()) return;
    hint->SetActive(false);
    // The reference is dropped once the hint is hidden, so later calls return at the first test.
    tutorialObjectInstance = ObjectRef();
}

void UIControl::ToggleBackgroundAudio() {
    if (WorldController* world = World::FindObjectOfType<WorldController>(true))
        world->ProcessBackgroundAudioClip();
}

void UIControl::HideEndLevelButtonGroups() {
    if (GameObject* g = ButtonGroup_levelMode.Get()) g->SetActive(false);
    if (GameObject* g = ButtonGroup_failedLevelMode.Get()) g->SetActive(false);
}

// A demo starts by reloading the level: the request is left with RoundDemo, and the screen created
// by the reload finds it active in OnStart. When the wanted recording is missing the method
// returns before it changes anything.
void UIControl::StartDemo(bool keptRound) {
    int level = GameController::GetCurrentLevelNumber();
    if (keptRound) {
        std::optional<KeptRound> kept = WatchableRound(level);
        if (!kept) return;
        // Only the tape is moved out of the local copy, so its stars and points can still be read
        // in the same call.
        RoundDemo::Request(level, std::move(kept->tape), RoundDemo::Kind::keptRound, kept->stars,
                           kept->points);
    } else {
        if (!hasProof_) return;
        RoundDemo::Request(level, proof_, RoundDemo::Kind::proof);
    }
    GameController::GamePaused = false;
    LoadingScreenController::shouldShowInterstitial = false;
    LoadThroughLoadingScene(SceneManager::ActiveSceneName());
}

void UIControl::FinishDemo(bool skipped) {
    // The demo is ended before the reload, so the level comes back as ordinary play.
    RoundDemo::End(skipped);
    ReloadAfterDemo();
}

void UIControl::ReloadAfterDemo() {
    // ShowFinalScoreCard may have a reload waiting; skipping within that time must not load the
    // level twice.
    CancelInvoke("ReloadAfterDemo");
    GameController::GamePaused = false;
    LoadingScreenController::shouldShowInterstitial = false;
    LoadThroughLoadingScene(SceneManager::ActiveSceneName());
}

// Clearing all cans gives 1 star, three hits in a row adds 1, and a round without a miss adds 1. A
// cleared round with three in a row but one miss gives 2. A can left standing or one escaped enemy
// gives 0 whatever else was done.
int UIControl::Stars() const {
    if (GameController::OnScreenCansCount > 0 || GameController::numberOfMissedMovingEnemies >= 1)
        return 0;
    return 1 + (GameController::hasHit3InARow ? 1 : 0) + (GameController::hasMissed ? 0 : 1);
}

// Compares the replay with what it promised. A kept round that plays to other stars or points is
// dropped so it is not offered again, while a proof that falls short is only logged.
void UIControl::CheckDemoResult() {
    int stars = Stars(), points = ScoreDisplayer::pointsGainedCount;
    int level = RoundDemo::level();
    if (RoundDemo::kind() == RoundDemo::Kind::keptRound) {
        if (stars != RoundDemo::expectedStars() || points != RoundDemo::expectedPoints())
            KeptRounds::Drop(level, "it played to " + std::to_string(stars) + " stars and " +
                                        std::to_string(points) + " points, not the " +
                                        std::to_string(RoundDemo::expectedStars()) + " and " +
                                        std::to_string(RoundDemo::expectedPoints()) +
                                        " it was kept with");
    } else if (stars < 3) {
        Log::Warning("The three-star proof of level {} played to {} stars", level, stars);
    }
}

void UIControl::LayOutExtraButtons(GameObject* board, bool showMe, bool watch) {
    if (!board) return;
    Transform* a = board->transform().Find(kShowMe);
    Transform* b = board->transform().Find(kWatch);
    // The card lays its parts out for the screen; a button alone then takes the middle of the
    // places the pair would have.
    if (GameObject* card = leveScoreCard.Get())
        if (auto* layout = card->GetComponent<WideLayout>()) layout->Apply();
    // Holds when exactly one of the two buttons is wanted. With places at x = -2 and x = 2, the
    // lone button goes to 0 and keeps its own y and z.
    if (a && b && showMe != watch) {
        Transform* alone = showMe ? a : b;
        Vector3 p = alone->localPosition();
        float middle = (a->localPosition().x + b->localPosition().x) / 2;
        alone->SetLocalPosition({middle, p.y, p.z});
    }
    if (a) a->gameObject().SetActive(showMe);
    if (b) b->gameObject().SetActive(watch);
}

// Called both when the stars finish and when the end buttons appear, because either can come last.
// The first call finds the group inactive or starsDone_ still false and shows neither button; the
// later one finds both conditions met.
void UIControl::ShowExtraCardButtons() {
    // They take the place the stars' lines grow in, so they come once the stars are done.
    GameObject* shown = (RoundWon() ? ButtonGroup_levelMode : ButtonGroup_failedLevelMode).Get();
    if (!shown || !shown->activeSelf()) return;
    int level = GameController::GetCurrentLevelNumber();
    // SHOW ME after the second round of a level lost in a row; WATCH when a best round is kept.
    LayOutExtraButtons(
        shown, starsDone_ && !RoundWon() && hasProof_ && RoundDemo::lossesInARow(level) >= 2,
        starsDone_ && hasKeptRound_);
}

void UIControl::ShowFinalScoreCard() {
    if (RoundDemo::active()) {
        // The demo's round is over: nothing of it is kept, and the level starts fresh.
        CheckDemoResult();
        RoundDemo::End(false);
        CancelInvoke("ReloadAfterDemo");
        Invoke("ReloadAfterDemo", 1.5f);
        return;
    }
    // Taken now and held until KeepIfBest uses it, 1.5 seconds later, when the result is worked
    // out.
    roundTape_ = InputPlayback::TakeRecording();
    AdsCountdown::DecreaseCountdown();
    HideEndLevelButtonGroups();
    SendToScoreCard("hideScoreCard");
    SetBackdrop(true);
    int level = GameController::GetCurrentLevelNumber();
    if (GameObject* title = World::Find("LevelScoreEndScreenTitle"))
        if (TextMesh* text = title->GetComponent<TextMesh>())
            // Casual play has no level number (-1): its card names the mode.
            text->SetText(level > 0 ? "LEVEL " + std::to_string(level) : std::string("CASUAL"));
    // The points of the round under the stars, on cards that have a line for them.
    if (GameObject* line = World::Find("LevelScorePoints"))
        if (TextMesh* text = line->GetComponent<TextMesh>()) {
            int points = ScoreDisplayer::pointsGainedCount;
            text->SetText(std::to_string(points) + (points == 1 ? " POINT" : " POINTS"));
        }
    // Records the level to go on with: after level 7 it is 8, and after the last level it stays at
    // the last.
    LevelManager::SetLastPlayedLevelNumber(std::min(GameController::numberOfLevels, level + 1));
    if (GameObject* card = leveScoreCard.Get()) {
        card->SetActive(true);
        // The card is in front from now on: the keys wait for its buttons.
        ModalStack::Push(*card, &cardKeys_);
        Slide(*card, cameraPosition, 1.0f, Ease::linear, false, nullptr, {});
    }
    CancelInvoke("levelModeFinalCalculation");
    Invoke("levelModeFinalCalculation", 1.5f);
    // levelModeFinalCalculation runs 1.5 s later and judges by this count. A can that drops during
    // the wait therefore does not turn a lost round into a won one.
    onScreenCanCountWhenGameOverScreenIsShown = GameController::OnScreenCansCount;
    if (TextMesh* text = winLoseText.Get()) text->SetText(RoundWon() ? "YOU WON" : "GAME OVER");
    if (!RoundWon())
        if (GameObject* next = nextButton.Get()) next->SetActive(false);
    Trace::Event("screen shown", {{"screen", gameObject().name()},
                                  {"section", std::string("LevelScoreCard")},
                                  {"result", std::string(RoundWon() ? "won" : "lost")}});
}

// Works out the result once the card has arrived. A lost round shows no stars and stores -1; a won
// one stores 1 to 3, the number of lines it earned.
void UIControl::levelModeFinalCalculation() {
    CancelInvoke("ShowBannerAdAfterDelay");
    Invoke("ShowBannerAdAfterDelay", 1.5f);
    starDisplayController* stars = displaystars.Get();
    if (onScreenCanCountWhenGameOverScreenIsShown > 0 ||
        GameController::numberOfMissedMovingEnemies >= 1) {
        if (stars) stars->ShowStars(0, {"", "", ""});
        StoreResult(-1);
        PlayEndLevelSounds();
        if (CanDisplayAD())
            Invoke("OnStarAnimationsComplete", 1.0f);
        else
            OnStarAnimationsComplete();
        return;
    }
    // Each line is worth a star, so these conditions have to match those in Stars. A round cleared
    // without a miss but without three in a row gives two lines and 2 stars.
    std::vector<std::string> lines{"CLEARED ALL TARGETS"};
    if (GameController::hasHit3InARow) lines.emplace_back("KNOCKED 3 IN A THROW");
    if (!GameController::hasMissed) lines.emplace_back("HIT 1 OR MORE TARGET<br>WITH EVERY THROW");
    int count = static_cast<int>(lines.size());
    // Kept first: the buttons offer WATCH for a round kept now.
    StoreResult(count);
    // The answer is kept because OnStarAnimationsComplete needs the same one later, when
    // availability might have changed. With no ad to show, the buttons come at once instead of
    // waiting for the stars.
    resultOfCanDisplayAdCheckBeforeShowingFinalScoreCard = CanDisplayAD();
    if (!resultOfCanDisplayAdCheckBeforeShowingFinalScoreCard) showEndLevelButtons();
    if (stars) {
        stars->ShowStars(count, lines);
    } else {
        // Without a star display nothing would call back: the end sounds and buttons still come.
        PlayEndLevelSounds();
    }
}

// Writes the round into the stored records. Casual play has no level of its own, so it stops after
// the star entry and the overall best score, before the win ratio, high score and unlocking.
void UIControl::StoreResult(int stars) {
    starsEarned = stars;
    int level = GameController::GetCurrentLevelNumber();
    std::string key = GameController::LEVEL_NAME_PREFIX + std::to_string(level);
    if (level >= 1) {
        // The earlier bests are read here, before the writes below replace them; otherwise the
        // round would be compared with itself and could not beat them.
        KeepIfBest(stars, ScoreDisplayer::pointsGainedCount, Store::GetInt(key, -1),
                   LevelManager::GetBestScore(level));
        RoundDemo::NoteResult(level, RoundWon());
    }
    // A missing entry reads as -1, so a lost round, stored as -1, is not less and writes nothing.
    // A later loss does not lower stars already earned either.
    if (Store::GetInt(key, -1) < stars) Store::SetInt(key, stars);
    int points = ScoreDisplayer::pointsGainedCount;
    if (Store::GetInt(kBestScoreKey, 0) < points) Store::SetInt(kBestScoreKey, points);
    if (level < 1) return;
    // The level grid shows each level's best score and win ratio, and opens a level after
    // one with a star: the round's end is where they are kept.
    if (RoundWon())
        LevelManager::AddWinningGame(level);
    else
        LevelManager::AddLosingGame(level);
    LevelManager::SaveIfHighScore(level, points);
    // One star is enough to mark the level beaten and open the next. The last level has no next
    // one, and a level already open is left as it is.
    if (stars >= 1) {
        LevelManager::SetBeaten(level);
        if (level < GameController::numberOfLevels && !LevelManager::IsUnlocked(level + 1))
            LevelManager::SetUnlocked(level + 1);
    }
    Trace::Event("round result", {{"level", static_cast<long long>(level)},
                                  {"result", std::string(RoundWon() ? "won" : "lost")},
                                  {"stars", static_cast<long long>(std::max(stars, 0))},
                                  {"points", static_cast<long long>(points)}});
    // The games service, when the game brought one, reports the new total.
    if (GameObject* services = World::Find("GameServicesManager"))
        World::SendMessage(*services, "ReportProgress");
}

void UIControl::KeepIfBest(int stars, int points, int storedStars, int storedPoints) {
    // The recording is used up here whether or not the round is kept, and the member is reset so
    // that it cannot be taken for a later round.
    RoundTape tape = std::move(roundTape_);
    roundTape_ = RoundTape{};
    int level = GameController::GetCurrentLevelNumber();
    std::optional<KeptRound> kept = KeptRounds::Find(level);
    stars = std::max(stars, 0);
    // A kept round is the one to beat when there is one; only without it do the stored stars and
    // points serve as the reference.
    int refStars = kept ? kept->stars : storedStars, refPoints = kept ? kept->points : storedPoints;
    // Stars come first and points break a tie: 3 stars with 8 points beats 2 stars with 12, and 2
    // stars with 12 beats 2 stars with 10. An exact tie keeps the older round.
    bool beats = stars > refStars || (stars == refStars && points > refPoints);
    if (RoundWon() && beats && tape.FrameCount() > 0) {
        KeptRound round;
        round.level = level;
        round.stars = stars;
        round.points = points;
        round.screenWidth = Screen::width();
        round.screenHeight = Screen::height();
        round.tape = std::move(tape);
        // The new round replaces the old one in hand only if it was really kept; after a failure
        // the offer still rests on the earlier one.
        if (KeptRounds::Keep(round)) kept = std::move(round);
    }
    // A round is offered for watching only at the screen size it was recorded at, so a kept round
    // from another size stays hidden.
    hasKeptRound_ =
        kept && kept->screenWidth == Screen::width() && kept->screenHeight == Screen::height();
}

void UIControl::OnStarAnimationsComplete() {
    // Set before the extra buttons are laid out, because ShowExtraCardButtons tests it.
    starsDone_ = true;
    ShowExtraCardButtons();
    if (!resultOfCanDisplayAdCheckBeforeShowingFinalScoreCard) {
        showEndLevelButtons();
        return;
    }
    // The ad is shown at the middle of the transition, and the end buttons follow as its closing
    // message.
    GenericTransition(0.5f, 0.25f, 1.0f, 0.25f, &gameObject(), "ShowInterstitial",
                      "showEndLevelButtons", "", "");
}

// Can run twice for one card, once ahead of the stars and again after them. A repeat sets the same
// group active and slides it to the same place.
void UIControl::showEndLevelButtons() {
    ShowBannerAd(true);
    bool won = RoundWon();
    GameObject* shown = (won ? ButtonGroup_levelMode : ButtonGroup_failedLevelMode).Get();
    GameObject* other = (won ? ButtonGroup_failedLevelMode : ButtonGroup_levelMode).Get();
    if (other) other->SetActive(false);
    if (!shown) return;
    // ShowExtraCardButtons leaves at once for an inactive group, so the group is switched on
    // before the call.
    shown->SetActive(true);
    ShowExtraCardButtons();
    // The target is in local coordinates, so the group comes to rest at its parent's origin: over
    // 0.3 s with easing after a win, nearly at once after a loss.
    Slide(*shown, Vector3(0), won ? 0.3f : 0.05f, won ? Ease::easeOutQuad : Ease::linear, true,
          nullptr, {});
    // The next level after a win, another try after a loss.
    FocusButton(shown, won ? "NextLevelButton" : "ReplayButton");
}

// Called directly for a lost round and for a card without a star display. Clips that are not set
// are skipped by PlayClip.
void UIControl::PlayEndLevelSounds() {
    if (RoundWon()) {
        PlayClip(winSound);
        PlayClip(winTune);
    } else {
        PlayClip(lostSound);
        PlayClip(lostTune);
    }
}
