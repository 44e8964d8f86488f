// Start-up on every tracking status: the explainer asks only while the platform's status is
// undetermined, always before the consent question, with its wording from the publisher's
// server or its own; and the title comes whatever the player answers.
#include <gtest/gtest.h>

#include <algorithm>

#include "consent/AppTrackingTransparencyScreen.h"
#include "consent/GDPRDialogController.h"
#include "consent/LocalTextServer.h"
#include "consent/WebLinks.h"
#include "engine/device/SimulatedTrackingAuthorization.h"
#include "platform/CanvasText.h"
#include "platform/GameObject.h"
#include "platform/KeyValueStore.h"
#include "screens/MenuFixture.h"

namespace {
// Each test picks a platform and its tracking status through StartOn, opens a scene and then steps
// frames until the wanted state is there. The screen is reached through its static instance, which
// is null whenever no explainer exists, so the helpers check it before they read a label or the
// panel.
class TrackingFlowTest : public MenuTest {
protected:
    // The options are filled in before Start. The status is what the platform begins with, and the
    // answer is what its prompt will give if it is ever asked; a test that only needs the
    // explainer to ask can pass "ios" and keep both defaults.
    void StartOn(const char* platform, const char* status = "not-determined",
                 const char* answer = "authorized") {
        options.devicePlatform = platform;
        options.trackingStatus = status;
        options.trackingAnswer = answer;
        Start();
        if (!consentSettled) Store::DeleteKey("GDPR_npa");  // the rows share one saved state
    }
    // Headless, the texts arrive at a time of the game's clock fixed by the request (0.1 s
    // after it, or at the time-out): frames alone are enough, bounded.
    bool RunUntil(const std::function<bool()>& done, int seconds = 4) {
        // Counts 60 frames to a second, so the default of 4 allows at most 240. The condition is
        // tested before each frame, and a state already reached costs no frame. It runs once more
        // for the result, so it must have no side effects.
        for (int i = 0; i < seconds * 60 && !done(); ++i) Frames(1);
        return done();
    }
    static GameObject* Panel() {
        auto* screen = AppTrackingTransparencyScreen::instance;
        return screen ? screen->panel.Get() : nullptr;
    }
    static bool PanelUp() { return Panel() && Panel()->activeInHierarchy(); }
    int Logged(const std::string& part) const {
        return static_cast<int>(std::count_if(log.lines.begin(), log.lines.end(), [&](auto& l) {
            return l.find(part) != std::string::npos;
        }));
    }
    // Both layouts' labels, portrait first (one layout is hidden, so they are read by reference).
    static std::vector<std::string> LabelTexts() {
        // No screen gives an empty list, while a missing label still takes its place as "(no
        // label)". The positions therefore hold: entry i and entry i + 4 are the same text in the
        // two layouts.
        std::vector<std::string> out;
        auto* s = AppTrackingTransparencyScreen::instance;
        if (!s) return out;
        for (auto* label : {&s->titleTextField, &s->messageTextField, &s->nextButtonTextField,
                            &s->secondaryTextField, &s->titleTextFieldH, &s->messageTextFieldH,
                            &s->nextButtonTextFieldH, &s->secondaryTextFieldH})
            out.push_back(label->Get() ? label->Get()->text : "(no label)");
        return out;
    }
};

TEST_F(TrackingFlowTest, TheExplainerAsksOnlyWhileUndeterminedAndStartUpReachesTheTitle) {
    struct Row {
        const char* name;
        const char* platform;
        const char* status;
        const char* answer;
        bool explainer;
        int received;  // the status number the platform reports after the prompt
    };
    // In the rows where the status is already settled, the answer differs from it, and the prompt
    // must not run at all. Only the two undetermined iOS rows expect the explainer.
    const Row rows[] = {
        {"desktop", "desktop", "not-determined", "authorized", false, 0},
        {"undetermined, the player allows", "ios", "not-determined", "authorized", true, 3},
        {"undetermined, the player refuses", "ios", "not-determined", "denied", true, 2},
        {"already authorised", "ios", "authorized", "denied", false, 0},
        {"already denied", "ios", "denied", "authorized", false, 0},
        {"restricted", "ios", "restricted", "authorized", false, 0},
    };
    for (const Row& row : rows)
        for (const bool consentStored : {true, false}) {
            SCOPED_TRACE(std::string(row.name) +
                         (consentStored ? ", consent stored" : ", no consent"));
            // Set before StartOn, which reads it to decide whether the saved consent is deleted.
            consentSettled = consentStored;
            // Cleared before the start rather than after it, because the desktop count below
            // includes a line logged during start-up.
            log.lines.clear();
            trace.events.clear();
            StartOn(row.platform, row.status, row.answer);
            Open("FirstScene");
            // Null on the desktop, which is why the later checks on the request count are guarded.
            SimulatedTrackingAuthorization* platform = runtime->tracking();
            EXPECT_EQ(platform != nullptr, std::string(row.platform) == "ios");
            if (row.explainer) {
                // An assertion rather than an expectation, since the lines below dereference the
                // screen's instance.
                ASSERT_TRUE(RunUntil(PanelUp));
                // The consent question waits: it must not cover the platform's prompt.
                Frames(60);
                EXPECT_EQ(GDPRDialogController::instance, nullptr);
                EXPECT_EQ(SceneManager::ActiveSceneName(), "FirstScene");
                // A visible panel alone sends nothing; the request goes out with the click.
                EXPECT_EQ(platform->requests(), 0);
                int told = 0, left = 0;
                // This reference points into the screen, which is gone once the click has been
                // handled, so it must not be used after that.
                auto& sent =
                    AppTrackingTransparencyScreen::instance->sentTrackingAuthorizationRequest;
                sent.Add([&told] { ++told; });
                // The second listener is added and removed at once through the handle that Add
                // returns. Its counter has to stay at 0 while the first one is told.
                sent.Remove(sent.Add([&left] { ++left; }));
                Click("NextButton");
                EXPECT_EQ(platform->requests(), 1);
                EXPECT_EQ(told, 1);
                EXPECT_EQ(left, 0);
                EXPECT_EQ(Logged("Tracking status received: " + std::to_string(row.received)), 1);
                EXPECT_EQ(AppTrackingTransparencyScreen::instance, nullptr);
                int shown = 0, hidden = 0;
                // Any event of this dialog other than "dialog shown" counts as hidden, so the pair
                // 1 and 1 also rules out a third event.
                for (const auto& e : trace.events)
                    if (e.Get("dialog") == "AppTrackingTransparencyScreen")
                        (e.type == "dialog shown" ? shown : hidden) += 1;
                EXPECT_EQ(shown, 1);
                EXPECT_EQ(hidden, 1);
                EXPECT_EQ(platform->status(), row.received == 3
                                                  ? TrackingAuthorization::Status::Authorized
                                                  : TrackingAuthorization::Status::Denied);
            } else {
                // Ten frames give an unwanted explainer the time to appear before the search for
                // one.
                Frames(10);
                EXPECT_TRUE(World::FindObjectsOfType<AppTrackingTransparencyScreen>().empty());
                if (platform) {
                    EXPECT_EQ(platform->requests(), 0);
                }
            }
            EXPECT_EQ(Logged("this platform has no tracking status to read"),
                      std::string(row.platform) == "desktop" ? 2 : 0);  // start-up and manager
            // With consent stored no question is expected and the start runs on to the title by
            // itself. Without it the question must now come, the explainer being closed or never
            // shown, and it is answered here.
            if (!consentStored) {
                ASSERT_TRUE(RunUntil([] { return GDPRDialogController::isVisible(); }));
                Click("YesButton");
            }
            EXPECT_TRUE(WaitForScene("TitleScene", 300));
        }
}

TEST_F(TrackingFlowTest, OnADesktopTheExplainerStaysHiddenAndItsRequestOnlyWarns) {
    LocalTextServer server;
    StartOn("desktop");
    WebLinks::SetBase(server.SilentUrl());  // would hold a fetch for its whole time-out
    Open("TitleScene");
    const GameObject* tmpl = World::Template("AppTrackingTransparencyScreen");
    ASSERT_NE(tmpl, nullptr);
    // Start-up makes no explainer on a desktop, so the test places one by hand to see how it
    // behaves there.
    World::Instantiate(*tmpl);
    auto* screen = AppTrackingTransparencyScreen::instance;
    ASSERT_NE(screen, nullptr);
    int told = 0;
    screen->sentTrackingAuthorizationRequest.Add([&told] { ++told; });
    Frames(30);
    EXPECT_FALSE(PanelUp());
    EXPECT_FALSE(AppTrackingTransparencyScreen::IsAskingPlayer());
    // Called directly, as the hidden panel offers no button to click. It must leave one log line
    // and must not tell the listeners that a request was sent.
    screen->RequestAuthorizationTracking();
    EXPECT_EQ(Logged("exists only on iOS"), 1);
    EXPECT_EQ(told, 0);
    EXPECT_EQ(Logged("GetText()"), 0);  // nothing was fetched
}

TEST_F(TrackingFlowTest, TheWordingComesFromTheServerOrStaysTheTemplatesOnAnyFailure) {
    LocalTextServer server;
    StartOn("ios");
    Open("FirstScene");
    ASSERT_TRUE(RunUntil(PanelUp));
    // The wording of this first run is the yardstick: every failing row below has to show exactly
    // these eight texts.
    const std::vector<std::string> builtIn = LabelTexts();
    ASSERT_EQ(builtIn.size(), 8u);
    EXPECT_EQ(std::count(builtIn.begin(), builtIn.end(), "(no label)"), 0);
    struct Row {
        const char* name;
        std::string base;
        const char* logged;  // the one line the failure leaves ("" when none)
        bool remote;
        bool timesOut = false;  // the answer is the end of the time-out
    };
    // A base is the part of an address before the path. The silent server's full address is
    // therefore cut at "/gdpr", leaving what precedes it.
    const Row rows[] = {
        {"remote texts", server.Url(""), "", true},
        {"dead server", server.DeadBase(), "GetText() error", false},
        {"server never answers", server.SilentUrl().substr(0, server.SilentUrl().find("/gdpr")),
         "GetText() error", false, true},
        {"no secondaryText", server.Url("/no-secondary"),
         "GetText() EXCEPTION missing element secondaryText", false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        StartOn("ios");
        // The transport and the base must both be in place before the scene opens, because the
        // explainer fetches its texts from there on.
        runtime->http()->SetTransport(server.SilenceTimesOutAtOnce());
        WebLinks::SetBase(row.base);
        log.lines.clear();
        Open("FirstScene");
        const double start = Time::realtimeSinceStartup();
        ASSERT_TRUE(RunUntil(PanelUp));
        // The panel shows in every case, at the latest when the two-second time-out ends.
        const double waited = Time::realtimeSinceStartup() - start;
        // An answer, good or bad, is due 0.1 s after the request and a time-out after 2 s. The
        // upper limits add 0.1 s, which is six frames; the lower ones show that the panel did wait
        // for the outcome.
        EXPECT_LE(waited, row.timesOut ? 2.0 + 0.1 : 0.2) << waited;
        EXPECT_GE(waited, row.timesOut ? 2.0 : 0.1) << waited;
        const std::vector<std::string> shown = LabelTexts();
        ASSERT_EQ(shown.size(), 8u);
        if (row.remote) {
            const std::vector<std::string> remote = {"Remote tracking title", "Remote message",
                                                     "Remote next", "Remote note"};
            // Four texts serve eight labels: entry 5, the second layout's message, is compared
            // with remote[5 % 4], which is "Remote message".
            for (std::size_t i = 0; i < shown.size(); ++i) EXPECT_EQ(shown[i], remote[i % 4]);
            EXPECT_EQ(AppTrackingTransparencyScreen::secondaryText, "Remote note");
            EXPECT_EQ(Logged("GetText()"), 0);
        } else {
            EXPECT_EQ(shown, builtIn);
            // One line with the row's own text and one line with "GetText()" in total mean that
            // the failure is logged once and nothing else is.
            EXPECT_EQ(Logged(row.logged), 1);
            EXPECT_EQ(Logged("GetText()"), 1);
        }
    }
}
}  // namespace
