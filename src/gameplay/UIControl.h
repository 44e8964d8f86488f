#pragma once
// The in-game screen of a level: the pause board and the back key, the in-game restart, the
// final score card with its win or loss line and stars, the stars kept in the store, the end
// buttons (next level, replay, home), the ad between levels and the tutorial hint of a first
// round. The round controller hands over to it with "ShowFinalScoreCard".
#include <string>
#include <vector>

#include "platform/AudioClip.h"
#include "platform/Math.h"
#include "platform/ObjectRef.h"
#include "platform/RoundTape.h"
#include "screens/ScreenController.h"

class TextMesh;
class starDisplayController;

class UIControl : public ScreenController {
public:
    static void Describe(TypeBuilder<UIControl>& t);
    /// Replaces the framework's start sequence and frame step.
    void OnStart() override;
    void OnFrame() override;
    void OnDestroy() override;
    /// A level does not follow the app into the background (the round pauses itself).
    void OnBackground(bool /*paused*/) override {}

    void HandleButtonClick(GenericButton& button) override;
    /// The back key behind the boards: during play it pauses; after the round it leads home.
    bool HandleBackKey() override;
    void buttonUp(const std::string& buttonName);

    void showPauseBoard();
    void hidePauseBoard(bool shouldShowScoreBoard);
    void onPauseBoardHidden();
    void DeactivatePauseBoard();
    void Unpause();
    void GotoMainMenu();
    void HandleReplayButton();
    void Replay();
    void PrepareReplay();
    void showReplaySceneCard();
    void HandleNextButton();
    void onLoadingNextSceneTransitionComplete();
    void showLoadingNextSceneCard();
    bool CanDisplayAD();
    void DisplayADs();
    void ShowInterstitialAfterWaitOverlay() override;
    void OnInterstitialClosedSignalFromListener();
    /// Covers the screen, sends midMessage to listener while covered, goes on to nextSceneName
    /// (through the loading screen) when it is not empty, uncovers and sends endMessage.
    void GenericTransition(float inDuration, float outDuration, float fullAlphaPreMessageDuration,
                           float fullAlphaPostMessageDuration, GameObject* listener,
                           const std::string& midTransitionMessageToSend,
                           const std::string& endTransitionMessageToSend,
                           const std::string& nextSceneName, const std::string& title);
    void ShowBannerAdAfterDelay();
    void HideTutorialObject();
    void ToggleBackgroundAudio();

    /// SHOW ME (the level's three-star proof) or WATCH (the player's kept best round): the
    /// level is loaded again and the game plays it under the ribbon.
    void StartDemo(bool keptRound);
    /// The demo is over: the level starts again, fresh, for the player.
    void FinishDemo(bool skipped);
    void ReloadAfterDemo();

    void ShowFinalScoreCard();
    void levelModeFinalCalculation();
    void showEndLevelButtons();
    void OnStarAnimationsComplete();
    void PlayEndLevelSounds();

    // Scene values.
    ObjectRef pauseBoard;
    ObjectRef leveScoreCard;
    ObjectRef fullBlackTransBackGround;
    ComponentRef<TextMesh> winLoseText;
    ObjectRef nextButton;
    ObjectRef ButtonGroup_levelMode;
    ObjectRef ButtonGroup_failedLevelMode;
    ComponentRef<starDisplayController> displaystars;
    ObjectRef tutorialObject;
    AudioClipRef winSound, winTune, lostSound, lostTune;

    // Screen state.
    ObjectRef tutorialObjectInstance;
    ObjectRef inGameScore;
    Vector3 cameraPosition{0, 9000, 0};
    Vector3 originalPauseBoardPos{0};
    int onScreenCanCountWhenGameOverScreenIsShown = 0;
    bool resultOfCanDisplayAdCheckBeforeShowingFinalScoreCard = false;
    int currentLevelNumber = 0;
    /// The stars of the round once worked out: -1 for none, else 0 to 3.
    int starsEarned = -1;

    static constexpr float kBoardSlideSeconds = 0.5f;

private:
    /// The keys of a board in front: the pause board's back key resumes, the end card's goes
    /// home (both are dialogs on the modal stack while shown).
    struct BoardKeys : KeyHandler {
        UIControl* screen = nullptr;
        bool pause = false;
        bool HandleBackKey() override;
    };
    BoardKeys pauseKeys_, cardKeys_;
    /// Puts the key focus on the named button of a board.
    static void FocusButton(GameObject* board, const char* name);
    Routine StartSequence();
    void HideEndLevelButtonGroups();
    void SetBackdrop(bool shown);
    void SendToScoreCard(const char* message);
    bool RoundWon() const { return onScreenCanCountWhenGameOverScreenIsShown <= 0; }
    /// The level after the current one, or none past the last (and in casual play).
    std::string LevelSceneName(int levelNumber) const;
    void StoreResult(int stars);
    /// Keeps the round's tape when it beats what the level had (more stars, or as many and
    /// more points); read before the round's own result is stored.
    void KeepIfBest(int stars, int points, int storedStars, int storedPoints);
    /// The stars and points the demo's round came to, against what its kept round promised.
    void CheckDemoResult();
    /// Shows the wide buttons under a board or card that apply, side by side.
    void LayOutExtraButtons(GameObject* board, bool showMe, bool watch);
    /// SHOW ME and WATCH on the end card, as they apply, once the stars are done.
    void ShowExtraCardButtons();
    int Stars() const;

    RoundTape proof_;
    RoundTape roundTape_;  // the round just ended, taken at its end
    bool hasProof_ = false;
    bool hasKeptRound_ = false;
    bool starsDone_ = false;
};
