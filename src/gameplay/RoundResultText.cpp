/*
 * Shows how the round ended and turns the next tap into a scene load. ShowFinalScoreCard fixes the
 * result and its time, and OnFrame stays idle until then.
 */
#include "gameplay/RoundResultText.h"

#include "gameplay/GameController.h"
#include "gameplay/ScoreDisplayer.h"
#include "platform/GameObject.h"
#include "platform/Input.h"
#include "platform/Log.h"
#include "platform/SceneManager.h"
#include "platform/TextMesh.h"
#include "platform/Time.h"

void RoundResultText::ShowFinalScoreCard() {
    won = GameController::OnScreenCansCount < 1;
    shown = true;
    // Real time lets the grace period in OnFrame run out even if game time is stopped.
    shownAtRealTime_ = Time::realtimeSinceStartup();
    int points = ScoreDisplayer::pointsGainedCount;
    Log::Info("Round over: {} with {} points", won ? "won" : "lost", points);
    if (TextMesh* t = resultText.Get()) {
        t->gameObject().SetActive(true);
        t->SetText(won ? "<color=#FFD23C>LEVEL CLEARED!</color>\nTap to go on"
                       : "<color=#FF6A4D>OUT OF BALLS</color>\nTap to try again");
    }
}

void RoundResultText::OnFrame() {
    // A short grace period, so the tap that threw the last ball does not skip the result.
    if (!shown || Time::realtimeSinceStartup() - shownAtRealTime_ < 0.8) return;
    if (!Input::GetMouseButtonUp(0)) return;
    // The active scene is the fallback: a loss, a scene without a positive level number, or a win
    // with no following scene replays it. A win on level 4 tries the prefix followed by 5.
    std::string next = SceneManager::ActiveSceneName();
    int level = GameController::GetCurrentLevelNumber();
    if (won && level > 0) {
        std::string candidate = GameController::LEVEL_NAME_PREFIX + std::to_string(level + 1);
        if (SceneManager::SceneExists(candidate)) next = candidate;
    }
    // Cleared first, so another tap cannot request a second load.
    shown = false;
    SceneManager::LoadScene(next);
}

void RoundResultText::Describe(TypeBuilder<RoundResultText>& t) {
    t.field("resultText", &RoundResultText::resultText)
        .call("ShowFinalScoreCard", &RoundResultText::ShowFinalScoreCard);
}
