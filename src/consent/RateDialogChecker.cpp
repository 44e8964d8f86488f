#include "consent/RateDialogChecker.h"

#include <climits>
#include <string_view>

#include "consent/PolicyLink.h"
#include "consent/RateDialogController.h"
#include "platform/Device.h"
#include "platform/GameObject.h"
#include "platform/KeyValueStore.h"
#include "platform/Log.h"
#include "platform/World.h"

namespace {
constexpr const char* kHasRatedKey = "rate_dialog_player_has_rated";
constexpr const char* kDontAskAgainKey = "rate_dialog_dont_ask_again";
constexpr const char* kRunsSincePromptKey = "rate_dialog_number_of_runs_since_prompt";
constexpr const char* kRunsKey = "rate_dialog_number_of_runs";

// Amazon's tablets have no store page to rate on.
constexpr std::string_view kAmazonModels[] = {"KFSUWI", "KFKAWI", "KFAUWI", "KFDOWI", "Amazon"};

bool FlagIsSet(const char* key) {
    return Store::GetString(key, "no") == "yes";
}

// A count that is missing starts at 0; one that is no whole number or below zero (a damaged
// store) also counts from 0, so the prompt neither comes every run nor never. The wake-up's
// reading says so in the log, once.
int ReadCount(const char* key, bool report = false) {
    if (!Store::HasKey(key)) return 0;
    // INT_MIN serves as the fallback, so a stored INT_MIN is also taken for damage; both end at 0.
    const int n = Store::GetInt(key, INT_MIN);
    if (n == INT_MIN) {
        if (report)
            Log::Warning("RateDialogChecker: {} holds no whole number; counting from 0", key);
        return 0;
    }
    if (n < 0) {
        if (report) Log::Warning("RateDialogChecker: {} is {}; counting from 0", key, n);
        return 0;
    }
    return n;
}

bool IsAmazonTablet(const std::string& model) {
    for (std::string_view m : kAmazonModels)
        if (model.find(m) != std::string::npos) return true;
    return false;
}
}  // namespace

RateDialogChecker* RateDialogChecker::_instance = nullptr;

RateDialogChecker* RateDialogChecker::GetInstance() {
    if (_instance) return _instance;
    GameObject& holder = World::CreateObject("RateDialogChecker");
    holder.AddComponent<RateDialogChecker>();
    return _instance;
}

void RateDialogChecker::OnCreate() {
    // A second checker, such as one from a reloaded scene, removes its whole object and neither
    // checks nor counts, so one run is not counted twice.
    if (_instance && _instance != this) {
        World::Destroy(&gameObject());
        return;
    }
    // Must come before CheckStatus, which would otherwise find no checker and make another through
    // GetInstance.
    _instance = this;
    World::KeepAcrossLoads(gameObject());
    CheckStatus();
    // This run counts after the decision, so a prompt comes on the run after the limit.
    if (!manual_tracking) IncrementNumberOfRunsSincePrompt();
}

void RateDialogChecker::OnDestroy() {
    if (_instance == this) _instance = nullptr;
}

void RateDialogChecker::CheckStatus() {
    // A checker made here loads the values as it wakes up.
    if (!_instance) {
        GetInstance();
        return;
    }
    RateDialogChecker* c = _instance;
    c->rate_dialog_player_has_rated = FlagIsSet(kHasRatedKey);
    c->rate_dialog_number_of_runs = ReadCount(kRunsKey, true);
    c->rate_dialog_number_of_runs_since_prompt = ReadCount(kRunsSincePromptKey, true);
    c->rate_dialog_dont_ask_again = FlagIsSet(kDontAskAgainKey);
    Log::Debug(
        "RateDialogChecker: has rated {}, runs {}, runs since prompt {} of {}, don't ask again {}",
        c->rate_dialog_player_has_rated, c->rate_dialog_number_of_runs,
        c->rate_dialog_number_of_runs_since_prompt, c->rate_dialog_number_of_runs_per_prompt,
        c->rate_dialog_dont_ask_again);
    if (!c->rate_dialog_dont_ask_again && !c->manual_tracking &&
        c->rate_dialog_number_of_runs_since_prompt >= c->rate_dialog_number_of_runs_per_prompt)
        c->ShowDialog();
}

void RateDialogChecker::ShowDialog() {
    if (IsAmazonTablet(Device::model())) {
        Log::Info("IsKindle=true");
        return;
    }
    // Reset before the permission check, so the count starts over even when a saved flag holds the
    // dialog back. On the tablets listed above the count is left as it is.
    ResetNumberOfRunsSincePrompt();
    if (AllowedToShowDialog()) RateDialogController::CreateInstance(true);
}

bool RateDialogChecker::AllowedToShowDialog() {
    if (FlagIsSet(kDontAskAgainKey)) return false;
    return !FlagIsSet(kHasRatedKey);
}

bool RateDialogChecker::PlayerHasRated() {
    const bool rated = FlagIsSet(kHasRatedKey);
    if (_instance) _instance->rate_dialog_player_has_rated = rated;
    return rated;
}

bool RateDialogChecker::PlayerHasRequestedDontAskAgain() {
    const bool never = FlagIsSet(kDontAskAgainKey);
    if (_instance) _instance->rate_dialog_dont_ask_again = never;
    return never;
}

// Strictly greater: with a limit of 3, a count of 3 returns false and 4 returns true, whereas the
// automatic check already prompts at 3. True means the limit was passed, not that a dialog
// appeared, since ShowDialog may still decline.
bool RateDialogChecker::ShowDialogIfNumberOfRunSincePromptsIsGreaterThan(int limit) {
    if (limit >= GetNumberOfRunsSincePrompt()) return false;
    if (RateDialogChecker* c = GetInstance()) c->ShowDialog();
    return true;
}

int RateDialogChecker::GetNumberOfRunsSincePrompt() {
    const int n = ReadCount(kRunsSincePromptKey);
    if (_instance) _instance->rate_dialog_number_of_runs_since_prompt = n;
    return n;
}

void RateDialogChecker::IncrementNumberOfRunsSincePrompt() {
    int n = ReadCount(kRunsSincePromptKey);
    // Stops at INT_MAX, because signed overflow is undefined and a negative count would be read
    // back as 0.
    if (n < INT_MAX) ++n;
    Store::SetInt(kRunsSincePromptKey, n);
    if (_instance) _instance->rate_dialog_number_of_runs_since_prompt = n;
}

void RateDialogChecker::ResetNumberOfRunsSincePrompt() {
    Store::SetInt(kRunsSincePromptKey, 0);
    if (_instance) _instance->rate_dialog_number_of_runs_since_prompt = 0;
}

// The answers are broadcast to every object; only the live checker acts on them (a duplicate
// about to go must not open the store page a second time).
void RateDialogChecker::OnRateYes() {
    if (_instance != this) return;
    PolicyLink::OpenRateLink();
    // Rated only when the store page opened: the mirror follows what was stored.
    PlayerHasRated();
}

void RateDialogChecker::OnRateLater() {
    if (_instance != this) return;
    // In automatic mode the prompting run was counted after ShowDialog's own reset, so this takes
    // the count from 1 back to 0. With a limit of 3 the next prompt then comes four runs later
    // instead of three.
    ResetNumberOfRunsSincePrompt();
}

void RateDialogChecker::OnRateDontAskAgain() {
    if (_instance != this) return;
    rate_dialog_dont_ask_again = true;
    Store::SetString(kDontAskAgainKey, "yes");
}

void RateDialogChecker::Describe(TypeBuilder<RateDialogChecker>& t) {
    t.field("rate_dialog_number_of_runs_per_prompt",
            &RateDialogChecker::rate_dialog_number_of_runs_per_prompt)
        .field("manual_tracking", &RateDialogChecker::manual_tracking)
        .call("ShowDialog", &RateDialogChecker::ShowDialog)
        .call("OnRateYes", &RateDialogChecker::OnRateYes)
        .call("OnRateLater", &RateDialogChecker::OnRateLater)
        .call("OnRateDontAskAgain", &RateDialogChecker::OnRateDontAskAgain);
}
