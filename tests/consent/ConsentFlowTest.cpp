// The consent question from the first scene to the title: what the player's answers store, what
// the ad requests carry afterwards, and that start-up always reaches the title.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <thread>

#include "consent/GDPRDialogController.h"
#include "consent/LocalTextServer.h"
#include "consent/WebLinks.h"
#include "platform/CanvasText.h"
#include "platform/KeyValueStore.h"
#include "screens/MenuFixture.h"

namespace {
struct FlowCase {
    const char* name;
    const char* stored;  // "" for none
    std::vector<const char*> clicks;
    bool dialogShown;
    const char* storedAfter;  // "" for none
    bool reachesTitle;
};

class ConsentFlowTest : public MenuTest {
protected:
    // Frames run far faster than the network answers: wait on the real clock too, bounded.
    bool DialogUp(int minFrames = 120) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(3);
        for (int i = 0; !GDPRDialogController::isVisible &&
                        (i < minFrames || GDPRDialogController::IsAskingPlayer()) &&
                        std::chrono::steady_clock::now() < deadline;
             ++i) {
            Frames(1);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return GDPRDialogController::isVisible;
    }
    std::vector<std::string> BannerExtrasSince(std::size_t from) const {
        std::vector<std::string> out;
        for (std::size_t i = from; i < trace.events.size(); ++i)
            if (trace.events[i].type == "ad request") out.push_back(trace.events[i].Get("extras"));
        return out;
    }
};

TEST_F(ConsentFlowTest, AnswersStoreTheChoiceAndTheAdsFollowIt) {
    const FlowCase cases[] = {
        {"yes", "", {"YesButton"}, true, "pa", true},
        {"no then agree", "", {"NoButton", "AgreeButton"}, true, "npa", true},
        {"no then back", "", {"NoButton", "BackButton"}, true, "", false},
        {"a stored choice skips it", "pa", {}, false, "pa", true},
    };
    for (const FlowCase& c : cases) {
        SCOPED_TRACE(c.name);
        consentSettled = false;
        trace.events.clear();
        Start();
        Store::DeleteKey("GDPR_npa");  // the rows share one saved state
        if (*c.stored) Store::SetString("GDPR_npa", c.stored);
        Open("FirstScene");
        EXPECT_EQ(DialogUp(), c.dialogShown);
        // Requests made before an answer go out as non-personalised; those after follow it.
        const std::size_t before = c.clicks.empty() ? 0 : trace.events.size();
        for (const char* button : c.clicks) Click(button);
        EXPECT_EQ(Store::GetString("GDPR_npa"), c.storedAfter);
        const bool title = WaitForScene("TitleScene", 300);
        EXPECT_EQ(title, c.reachesTitle);
        if (!c.reachesTitle) {
            // Back on the question page, still waiting for an answer.
            EXPECT_TRUE(GDPRDialogController::isVisible);
            EXPECT_EQ(SceneManager::ActiveSceneName(), "FirstScene");
            continue;
        }
        Frames(120);
        const auto extras = BannerExtrasSince(before);
        ASSERT_FALSE(extras.empty());
        for (const auto& e : extras)
            EXPECT_EQ(e.find("npa=1") != std::string::npos, std::string(c.storedAfter) == "npa")
                << e;
        EXPECT_EQ(GDPRDialogController::instance, nullptr);
    }
}

TEST_F(ConsentFlowTest, AConsentButtonReopensTheDialogOverAStoredChoiceOnlyWhenAskedToAlwaysShow) {
    Start();  // "npa" stored
    Open("TitleScene");
    GDPRDialogController::CreateInstance(false);
    EXPECT_FALSE(DialogUp(90));
    EXPECT_EQ(GDPRDialogController::instance, nullptr);
    GDPRDialogController::CreateInstance(true);
    GDPRDialogController::CreateInstance(true);  // one dialog at a time
    ASSERT_TRUE(DialogUp());
    EXPECT_EQ(World::FindObjectsOfType<GDPRDialogController>().size(), 1u);
    Click("YesButton", 90);
    EXPECT_EQ(Store::GetString("GDPR_npa"), "pa");
    EXPECT_EQ(GDPRDialogController::instance, nullptr);
    EXPECT_FALSE(GDPRDialogController::isVisible);
}
TEST_F(ConsentFlowTest, StartUpReachesTheTitleWithRemoteBuiltInOrDisablingTexts) {
    LocalTextServer server;
    struct Case {
        const char* name;
        std::string base;
        bool dialogShown;
        const char* title;  // the question page's title while it shows
    };
    const Case cases[] = {
        {"remote texts", server.Url(""), true, "Remote title"},
        {"dead server", server.DeadBase(), true, "Can we show you ads that suit you?"},
        {"texts disable the dialog", server.Url("/off"), false, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        consentSettled = false;
        Start();
        Store::DeleteKey("GDPR_npa");
        WebLinks::SetBase(c.base);
        Open("FirstScene");
        ASSERT_EQ(DialogUp(), c.dialogShown);
        if (c.dialogShown) {
            auto* label = World::Find("GDPRDialogController/GDPR/GDPRDialog1/TitleText");
            ASSERT_NE(label, nullptr);
            EXPECT_EQ(label->GetComponent<CanvasText>()->text, c.title);
            Click("NoButton");
            Click("AgreeButton");
        }
        EXPECT_TRUE(WaitForScene("TitleScene", 300));
        // A dialog the texts disabled stored nothing: the player is asked at the next start.
        EXPECT_EQ(Store::GetString("GDPR_npa"), c.dialogShown ? "npa" : "");
    }
}

// The learn-more link under the question opens the ads page wherever the dialog shows, and the
// question stays up, unanswered.
TEST_F(ConsentFlowTest, TheLearnMoreLinkOpensTheAdsPage) {
    consentSettled = false;
    Start();
    Open("FirstScene");
    ASSERT_TRUE(DialogUp());
    Click("LearnMoreButton");
    const auto opened = std::count_if(log.lines.begin(), log.lines.end(), [](const std::string& l) {
        return l.starts_with("Browser: opening") && l.ends_with("/ads.html");
    });
    EXPECT_EQ(opened, 1);
    EXPECT_TRUE(GDPRDialogController::isVisible);
    EXPECT_EQ(Store::GetString("GDPR_npa"), "");
}
}  // namespace
