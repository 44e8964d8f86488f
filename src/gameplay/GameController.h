#pragma once
// Runs one round of play in a level scene: ball budget, first ball, turning a press and release
// into a throw, the end of the round with its countdown, and handing over to the in-game screen.
#include <array>
#include <string>

#include "gameplay/KeyThrow.h"
#include "platform/AudioClip.h"
#include "platform/Component.h"
#include "platform/Math.h"
#include "platform/TypeRegistry.h"

class BallControl;
class ScoreDisplayer;
class SliderBar;
class SpriteRenderer;

class GameController : public Component {
public:
    enum class GameModes { casualMode = 0, levelMode = 1, none = 2 };

    // Shared round state (process-wide; reset where the round starts).
    static inline int OnScreenCansCount = 0;
    static inline bool GamePaused = false;
    static inline bool hasGameEnded = false;
    static inline GameModes selectedMode = GameModes::casualMode;
    static inline int currentLevelNumber = 1;
    static inline ComponentRef<BallControl> currentBallObject;
    static inline Vector3 touchStart{0}, touchEnd{0};
    static inline bool showBallVelocity = false;
    static inline bool hasHit3InARow = false;
    static inline bool hasMissed = false;
    static inline int numberOfMissedMovingEnemies = 0;
    static inline int numberOfTargetsHitWithCurrentBall = 0;
    static inline int numberOfTargetsCollidedWithCurrentBall = 0;
    static inline Vector3 ballStartPosition{0};
    static inline ObjectRef screenSplat;
    static inline ComponentRef<SpriteRenderer> screenSplatRenderer;
    static constexpr float TIME_SCALE = 1.5f;
    static inline const std::string LEVEL_NAME_PREFIX = "level-";
    static const std::array<std::string, 76> levelSuffixes;
    static constexpr int numberOfLevels = 76;
    static inline float originalCameraFOV = 0;
    static inline bool isShuttingDown = false;
    static inline float lastCameraShakeTime = 0;
    static constexpr float kScreenShakeSeconds = 0.5f;

    // Scene values.
    Vector3 gameGravity{0, -9.6f, 0};
    ObjectRef scoreCard;
    ObjectRef messageDisplayerObject;
    ObjectRef ballObject;
    AudioClipRef preEndGameTimerSound;
    AudioClipRef levelFinishedSound;
    AudioClipRef levelFailedSound;

    // Round state of this controller.
    ComponentRef<ScoreDisplayer> scoreDisplayer;
    int lastPointsCount = 0;
    int lastBallCount = 0;
    bool lastShowBallVelocity = false;
    bool hasInvokedEndGame = false;
    bool hasShownEndGameScreen = false;
    float endGameDelayBeforePopup = 2.0f;
    ComponentRef<SliderBar> preEndGameDelayProgressBar;
    double preEndGameDelayStartTimeInSeconds = 0;
    float lastScreenWidth = 0, lastScreenHeight = 0;
    int adjustPositionCountdown = 5;

    void OnCreate() override;
    void OnStart() override;
    void OnFrame() override;
    void OnQuit() override;
    void OnDestroy() override;

    static int GetCurrentLevelNumber();
    static void SetCurrentBallObject(GameObject* ball);
    static GameObject* SafeInstantiate(const GameObject& original, const Vector3& position,
                                       const Quaternion& rotation);
    /// The ball budget of a round in a mode and level.
    static int BallBudget(GameModes mode, int levelNumber);

    void lateLoadBall();
    void OnBallDestroyed();
    void EndGame();
    void AdjustPositions();
    void ShakeScreen();
    /// The camera is still swinging from ShakeScreen: what it shows now says nothing about where
    /// the targets are.
    static bool IsScreenShaking();
    void FadeOutScreenSplat();
    void FadeOutScreenSplatStateUpdateCallBack(float newValue);
    void FadeOutScreenSplatStateComplete();

    /// The keys, controller and remote of this round: their aim and throw.
    const KeyThrow& keyThrow() const { return keyThrow_; }

    /// Back to the values at program start.
    static void ResetStatics();
    static void Describe(TypeBuilder<GameController>& t);

private:
    static constexpr float kNarrowestAspect = 0.25f;
    Vector4 originalViewport_{0, 0, 1, 1};

    KeyThrow keyThrow_;

    void SendToScoreCard(const char* message);
    /// A swipe from a pointer or the keys to the ball in hand; a throw leaves a trace line.
    /// The points are copies: a throw clears the pointer's own start point.
    void Throw(BallControl& ball, Vector3 from, Vector3 to, const char* input);
    void UpdateCountdown();
};
