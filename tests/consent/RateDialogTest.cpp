// The rate prompt: its counters in the store, when it asks, what its three answers do, and that
// an answer outlives a restart of the app.
#include <gtest/gtest.h>

#include <climits>
#include <optional>

#include "consent/RateDialogChecker.h"
#include "consent/RateDialogController.h"
#include "consent/WebLinks.h"
#include "engine/browser/DesktopBrowser.h"
#include "platform/Device.h"
#include "platform/GameObject.h"
#include "screens/MenuFixture.h"

namespace {
constexpr const char* kRunsSincePrompt = "rate_dialog_number_of_runs_since_prompt";
constexpr const char* kHasRated = "rate_dialog_player_has_rated";
constexpr const char* kDontAskAgain = "rate_dialog_dont_ask_again";

class RateDialogTest : public MenuTest {
protected:
    /// A checker waking up as a scene would make it, with the scene's two settings.
    void WakeChecker(int runsPerPrompt, bool manualTracking) {
        GameObject& holder = World::CreateObject("RateDialogChecker");
        holder.SetActive(false);
        auto* checker = holder.AddComponent<RateDialogChecker>();
        checker->rate_dialog_number_of_runs_per_prompt = runsPerPrompt;
        checker->manual_tracking = manualTracking;
        holder.SetActive(true);
    }
    static std::size_t Dialogs() { return World::FindObjectsOfType<RateDialogController>().size(); }
    /// The title as the player's sixth start finds it: the checker there asks every five runs.
    void StartAtTheTitleDueForAPrompt() {
        Start();
        Store::DeleteKey(kHasRated);
        Store::DeleteKey(kDontAskAgain);
        Store::SetInt(kRunsSincePrompt, 5);
        Open("TitleScene");
        Frames(30);
    }
    /// The state an animator on the object (its path ends so) entered last.
    std::string LastAnimatorState(const std::string& objectPathEnd) const {
        std::string last;
        for (const auto& e : trace.OfType("animator state")) {
            const std::string object = e.Get("object");
            if (object.size() >= objectPathEnd.size() &&
                object.compare(object.size() - objectPathEnd.size(), objectPathEnd.size(),
                               objectPathEnd) == 0)
                last = e.Get("state");
        }
        return last;
    }
    /// How many log lines since the last Start() say so.
    int Logged(const std::string& part) const {
        int n = 0;
        for (std::size_t i = linesAtStart_; i < log.lines.size(); ++i)
            if (log.lines[i].find(part) != std::string::npos) ++n;
        return n;
    }
    std::size_t linesAtStart_ = 0;
};

// One start of the app per row: what the store holds, how the scene set the checker up, and the
// device; then whether the dialog came and the counter as the run leaves it.
TEST_F(RateDialogTest, EachStartCountsAndPromptsAsTheStoreAndTheSceneSay) {
    struct Row {
        const char* what;
        std::optional<int> runs;  // none: the key is missing
        const char* runsText;     // a damaged store: text where the count belongs
        bool manual;
        const char* hasRated;
        const char* dontAsk;
        const char* model;
        bool prompted;
        int runsAfter;
    };
    const Row rows[] = {
        {"fresh install", {}, nullptr, false, nullptr, nullptr, "", false, 1},
        {"one run short", 2, nullptr, false, nullptr, nullptr, "", false, 3},
        {"due: reset, then this run counts", 3, nullptr, false, nullptr, nullptr, "", true, 1},
        {"well past due", 40, nullptr, false, nullptr, nullptr, "", true, 1},
        {"manual tracking neither counts nor asks", 3, nullptr, true, nullptr, nullptr, "", false,
         3},
        {"asked not to be asked again", 3, nullptr, false, nullptr, "yes", "", false, 4},
        {"has rated: the prompt is made but not shown", 3, nullptr, false, "yes", nullptr, "",
         false, 1},
        {"only the exact text yes sets a flag", 3, nullptr, false, "YES", "true", "", true, 1},
        {"Amazon tablet by name", 3, nullptr, false, nullptr, nullptr, "Amazon Fire", false, 4},
        {"Amazon tablet by model", 3, nullptr, false, nullptr, nullptr, "KFKAWI", false, 4},
        {"a count that is text", {}, "three", false, nullptr, nullptr, "", false, 1},
        {"a negative count", -7, nullptr, false, nullptr, nullptr, "", false, 1},
        {"the largest count does not wrap", INT_MAX, nullptr, false, nullptr, "yes", "", false,
         INT_MAX},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        Start();
        linesAtStart_ = log.lines.size();
        Store::DeleteAll();
        if (row.runs) Store::SetInt(kRunsSincePrompt, *row.runs);
        if (row.runsText) Store::SetString(kRunsSincePrompt, row.runsText);
        if (row.hasRated) Store::SetString(kHasRated, row.hasRated);
        if (row.dontAsk) Store::SetString(kDontAskAgain, row.dontAsk);
        Device::SetModel(row.model);
        Open("WorldSelectScene");  // a screen without a checker of its own
        WakeChecker(3, row.manual);
        Frames(2);
        EXPECT_EQ(Dialogs(), row.prompted ? 1u : 0u);
        EXPECT_EQ(Store::GetInt(kRunsSincePrompt, -1), row.runsAfter);
        ASSERT_NE(RateDialogChecker::_instance, nullptr);
        EXPECT_EQ(RateDialogChecker::_instance->rate_dialog_number_of_runs_since_prompt,
                  row.runsAfter);
        if (row.runsText) {
            EXPECT_EQ(Logged("holds no whole number"), 1);
        }
    }
    Device::SetModel("");
}

// Counting by itself every N = 3 runs: asked on the 4th and the 7th start, never on the others,
// and one checker however often the scene that holds it is loaded.
TEST_F(RateDialogTest, AsksOnTheRunAfterEveryThirdRunAndKeepsOneChecker) {
    std::vector<int> promptedOn;
    for (int run = 1; run <= 8; ++run) {
        Start();
        Open("WorldSelectScene");
        WakeChecker(3, false);
        WakeChecker(3, false);  // a second copy leaves at once
        Frames(2);
        EXPECT_EQ(World::FindObjectsOfType<RateDialogChecker>().size(), 1u);
        if (Dialogs() > 0) promptedOn.push_back(run);
    }
    EXPECT_EQ(promptedOn, (std::vector<int>{4, 7}));
}

// The calls a game makes when it counts for itself, and a checker made on demand.
TEST_F(RateDialogTest, ManualCountingPromptsOnlyAboveTheLimit) {
    Start();
    Open("WorldSelectScene");
    Store::SetInt(kRunsSincePrompt, 2);
    RateDialogChecker* made = RateDialogChecker::GetInstance();
    ASSERT_NE(made, nullptr);
    EXPECT_TRUE(made->manual_tracking);
    EXPECT_EQ(made->rate_dialog_number_of_runs_since_prompt, 2) << "loads the counters";
    EXPECT_EQ(Store::GetInt(kRunsSincePrompt), 2) << "neither counts";
    EXPECT_EQ(RateDialogChecker::GetInstance(), made);

    EXPECT_FALSE(RateDialogChecker::ShowDialogIfNumberOfRunSincePromptsIsGreaterThan(2));
    Frames(1);
    EXPECT_EQ(Dialogs(), 0u) << "nor prompts";
    RateDialogChecker::IncrementNumberOfRunsSincePrompt();
    EXPECT_EQ(RateDialogChecker::GetNumberOfRunsSincePrompt(), 3);
    EXPECT_TRUE(RateDialogChecker::ShowDialogIfNumberOfRunSincePromptsIsGreaterThan(2));
    Frames(1);
    EXPECT_EQ(Dialogs(), 1u);
    EXPECT_EQ(RateDialogChecker::GetNumberOfRunsSincePrompt(), 0);

    // Declined (never again), yet the call still reports that it prompted.
    Store::SetString(kDontAskAgain, "yes");
    Store::SetInt(kRunsSincePrompt, 9);
    EXPECT_TRUE(RateDialogChecker::ShowDialogIfNumberOfRunSincePromptsIsGreaterThan(2));
    Frames(1);
    EXPECT_EQ(Dialogs(), 1u);

    RateDialogController::CreateInstance(true);
    RateDialogController::CreateInstance(true);
    Frames(1);
    EXPECT_EQ(Dialogs(), 3u) << "each call makes a dialog";
}

// The dialog's three buttons and the back key, pressed as a player would: the answer is stored,
// the store page opens for a yes, and the dialog is gone half a second later. The screen behind
// takes no taps and does not see the back key.
TEST_F(RateDialogTest, EachButtonAnswersOnceAndTheDialogGoes) {
    struct Row {
        const char* button;
        const char* key;
        std::string stored;
        bool storePageOpened;
    };
    const Row rows[] = {
        {"RateNowButton", kHasRated, "yes", true},
        {"LaterButton", kRunsSincePrompt, "0", false},
        {"NeverButton", kDontAskAgain, "yes", false},
        {"back key", kRunsSincePrompt, "0", false},  // later, and the app stays
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.button);
        trace.events.clear();
        StartAtTheTitleDueForAPrompt();
        std::vector<std::vector<std::string>> launched;
        DesktopBrowser browser{TINCAN_CONTENT_DIR "/web",
                               [&launched](const std::vector<std::string>& argv) {
                                   launched.push_back(argv);
                                   return true;
                               }};
        Browser::Set(&browser);
        WebLinks::storePage = "https://example.org/store/tincan";
        ASSERT_EQ(Dialogs(), 1u);
        EXPECT_TRUE(RateDialogController::isVisible());
        EXPECT_EQ(Store::GetInt(kRunsSincePrompt), 1) << "this run counted after the prompt";
        EXPECT_EQ(LastAnimatorState("/RateDialog"), "Shown");
        EXPECT_EQ(LastAnimatorState("/BlackArea"), "Dim");

        Click("PlayButton", 5);
        EXPECT_EQ(SceneManager::ActiveSceneName(), "TitleScene");
        EXPECT_FALSE(NotClickable().empty()) << "the backdrop covers the title's buttons";

        if (std::string(row.button) == "back key")
            Key(KeyCode::Escape, 10);
        else
            Click(row.button, 10);
        EXPECT_FALSE(engine().quitRequested());
        EXPECT_EQ(LastAnimatorState("/RateDialog"), "Closing");
        EXPECT_EQ(LastAnimatorState("/BlackArea"), "Clearing");
        const std::string stored = row.key == kRunsSincePrompt
                                       ? std::to_string(Store::GetInt(row.key, -1))
                                       : Store::GetString(row.key);
        EXPECT_EQ(stored, row.stored);
        EXPECT_EQ(launched.size(), row.storePageOpened ? 1u : 0u);
        if (row.storePageOpened) {
            EXPECT_EQ(launched[0].back(), WebLinks::storePage);
        }
        Frames(30);  // 0.5 s
        EXPECT_EQ(Dialogs(), 0u);
        EXPECT_FALSE(RateDialogController::isVisible());
        int shown = 0, hidden = 0;
        for (const auto& e : trace.events)
            if (e.Get("dialog") == "RateDialogController")
                (e.type == "dialog shown" ? shown : hidden) += 1;
        EXPECT_EQ(shown, 1);
        EXPECT_EQ(hidden, 1) << "the trace sees the dialog go";
        Browser::Set(nullptr);
    }

    // A second press while the page plays out is no second answer.
    StartAtTheTitleDueForAPrompt();
    RateDialogController* dialog = World::FindObjectOfType<RateDialogController>();
    ASSERT_NE(dialog, nullptr);
    dialog->OnRateDontAskAgainButton();
    dialog->OnRateYesButton();
    Frames(1);
    EXPECT_EQ(Store::GetString(kDontAskAgain), "yes");
    EXPECT_NE(Store::GetString(kHasRated), "yes");
}

// Never again holds across restarts of the app, however many runs follow.
TEST_F(RateDialogTest, NeverAgainSurvivesARestart) {
    StartAtTheTitleDueForAPrompt();
    ASSERT_EQ(Dialogs(), 1u);
    Click("NeverButton");
    for (int run = 0; run < 7; ++run) {
        Start();
        Open("TitleScene");
        Frames(5);
        EXPECT_EQ(Dialogs(), 0u) << "run " << run;
    }
    EXPECT_EQ(Store::GetString(kDontAskAgain), "yes");
    EXPECT_GE(Store::GetInt(kRunsSincePrompt), 7);
}

// A screen's own rate button before any prompt (the title's info panel, the game-won screen):
// the player counts as having rated, so the prompt never comes.
TEST_F(RateDialogTest, AScreensRateButtonBeforeAnyPromptMeansNoPromptEver) {
    const struct {
        const char* scene;
        std::vector<std::string> taps;
    } rows[] = {
        {"TitleScene", {"InfoIcon", "RateButton"}},
        {"GameWonScene", {"RateButton"}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.scene);
        Start();
        Store::DeleteKey(kHasRated);
        WebLinks::storePage = "https://example.org/store/tincan";
        Open(row.scene);
        Frames(5);
        for (const auto& tap : row.taps) Click(tap);
        EXPECT_EQ(Store::GetString(kHasRated), "yes");
        for (int run = 0; run < 3; ++run) {
            Start();
            Store::SetInt(kRunsSincePrompt, 5 + run);
            Open("TitleScene");
            Frames(5);
            EXPECT_EQ(Dialogs(), 0u) << "run " << run;
        }
    }
}
}  // namespace
