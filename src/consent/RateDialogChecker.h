#pragma once
// Decides when to ask the player to rate the game. The counters live in the store; the checker
// mirrors them, counts one run per start of the app when the scene lets it count by itself
// (manual_tracking off), prompts every rate_dialog_number_of_runs_per_prompt runs, and stops for
// good once the player has rated or asked not to be asked again. One live checker, kept across
// scene loads; the dialog's answers reach it as the messages OnRateYes, OnRateLater and
// OnRateDontAskAgain.
#include "platform/Component.h"
#include "platform/TypeRegistry.h"

class RateDialogChecker : public Component {
public:
    static RateDialogChecker* _instance;
    static void ResetStatics() { _instance = nullptr; }

    bool rate_dialog_player_has_rated = false;
    int rate_dialog_number_of_runs = 0;
    int rate_dialog_number_of_runs_since_prompt = 0;
    int rate_dialog_number_of_runs_per_prompt = 0;
    bool rate_dialog_dont_ask_again = false;
    /// On: the checker neither counts runs nor prompts by itself; callers use
    /// IncrementNumberOfRunsSincePrompt and ShowDialogIfNumberOfRunSincePromptsIsGreaterThan.
    bool manual_tracking = true;

    /// The live checker; one with manual tracking is made when none exists.
    static RateDialogChecker* GetInstance();
    static void CheckStatus();
    static bool AllowedToShowDialog();
    static bool PlayerHasRated();
    static bool PlayerHasRequestedDontAskAgain();
    static bool ShowDialogIfNumberOfRunSincePromptsIsGreaterThan(int limit);
    static int GetNumberOfRunsSincePrompt();
    static void IncrementNumberOfRunsSincePrompt();
    static void ResetNumberOfRunsSincePrompt();

    void OnCreate() override;
    void OnDestroy() override;
    void ShowDialog();
    void OnRateYes();
    void OnRateLater();
    void OnRateDontAskAgain();

    static void Describe(TypeBuilder<RateDialogChecker>& t);
};
