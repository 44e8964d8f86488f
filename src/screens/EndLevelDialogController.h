#pragma once
// A dialog that counts a round's score up: the bonus first, then the total from it, with a
// ding at the end; its stars pop in one after another and its buttons work once the count is
// done.
#include <string>
#include <vector>

#include "gameplay/GameEventManager.h"
#include "platform/AudioClip.h"
#include "platform/ObjectRef.h"
#include "screens/GenericDialogController.h"

class CountingText;

class EndLevelDialogController : public GenericDialogController {
public:
    static void Describe(TypeBuilder<EndLevelDialogController>& t);
    void OnStart() override;
    void OnFrame() override {}
    void onShowingAnimationCompleted() override {}
    using GenericDialogController::Show;
    void Show(bool shouldShow, bool shouldAdjustPosition) override;
    void StartCounting(int score, int bestScore, int bonusScore);
    void OnCountingCompleted(GameObject* sender);
    Routine ShowStars();
    /// Starts ShowStars as a routine of this dialog.
    void StartShowingStars();
    void HandleButtonClick(GenericButton& button) override;

    static inline MulticastEvent<std::function<void()>> DialogClosedEvent;
    static inline const std::string COUNTING_BONUS = "COUNTING_BONUS";
    static inline const std::string COUNTING_WIN_BONUS = "COUNTING_WIN_BONUS";
    static inline const std::string COUNTING_FINAL_SCORE = "COUNTING_FINAL_SCORE";

    ObjectRef scoreTextField, bestScoreTextField;
    ComponentRef<CountingText> scoreCountingText, bestScoreCountingText;
    ObjectRef restartButton, quitButton, failedText;
    bool isCountingDone = false;
    std::vector<ObjectRef> starsArrayList, starsOffArrayList;
    int numOfStarsEarned = 0;
    AudioClipRef endDingAudioClip;
    std::string countingStage = COUNTING_BONUS;
    int score = 0;
    int bonusScore = 0;

private:
    void SetNote(const std::string& text);
};
