// The consent question from the first scene to the title: what the player's answers store, what
// the ad requests carry afterwards, and that start-up always reaches the title.
#include <gtest/gtest.h>

#include <algorithm>

#include "ads/AdMobController.h"
#include "consent/GDPRDialogController.h"
#include "consent/LocalTextServer.h"
#include "consent/WebLinks.h"
#include "engine/ads_sim/SimulatedAdNetwork.h"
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
    // Headless, the texts arrive 0.1 s of game clock after the request (or after the 1 s
    // time-out), whatever the machine: frames alone are enough, bounded.
    bool DialogUp(int minFrames = 120) {
        for (int i = 0; !GDPRDialogController::isVisible() &&
                        (i < minFrames || GDPRDialogController::IsAskingPlayer()) && i < 600;
             ++i)
            Frames(1);
        return GDPRDialogController::isVisible();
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
            EXPECT_TRUE(GDPRDialogController::isVisible());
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
    EXPECT_FALSE(GDPRDialogController::isVisible());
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
    EXPECT_TRUE(GDPRDialogController::isVisible());
    EXPECT_EQ(Store::GetString("GDPR_npa"), "");
}
// A player who accepted personalised ads reopens the question from the title's info panel and
// answers again: the banner stays away while the dialog is up, the ads loaded under the old
// answer are gone, and the requests after it carry the new one.
TEST_F(ConsentFlowTest, ReopenedFromTheInfoPanelTheAnswerReplacesTheOldAdsAndNoBannerShowsOverIt) {
    struct Row {
        const char* name;
        std::vector<const char*> clicks;
        const char* stored;
        bool npaExtra;
    };
    const Row rows[] = {
        {"no then agree", {"NoButton", "AgreeButton"}, "npa", true},
        {"yes again", {"YesButton"}, "pa", false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        trace.events.clear();
        Start();
        Store::SetString("GDPR_npa", "pa");
        Open("TitleScene");
        Frames(60);  // the banner and an interstitial, each after the network's 0.4 s
        SimulatedAdNetwork& network = *runtime->ads();
        ASSERT_TRUE(network.display().bannerVisible);
        const AdId interstitial = AdMobController::interstitial;
        const AdId banner = AdMobController::bannerView;
        ASSERT_TRUE(interstitial != 0 && network.CanShow(interstitial));
        ASSERT_NE(banner, 0u);
        for (const auto& request : network.requests())
            EXPECT_EQ(request.request.extras.count("npa"), 0u);

        Click("InfoIcon", 90);
        Click("GDPRButton", 0);
        // From the moment the dialog exists (fetching its texts) until it has gone.
        bool bannerOverDialog = false;
        for (int i = 0; i < 600 && !GDPRDialogController::isVisible(); ++i) {
            Frames(1);
            bannerOverDialog |= GDPRDialogController::instance && network.display().bannerVisible;
        }
        ASSERT_TRUE(GDPRDialogController::isVisible());
        const std::size_t before = network.requests().size();
        for (const char* button : row.clicks) {
            ScriptedEvent e;
            e.type = ScriptedEvent::Type::Click;
            e.target = button;
            e.frame = Time::frameCount() + 1;
            runtime->scriptedInput()->Add(e);
            for (int i = 0; i < 30; ++i) {
                Frames(1);
                bannerOverDialog |=
                    GDPRDialogController::instance && network.display().bannerVisible;
            }
        }
        EXPECT_FALSE(bannerOverDialog) << "no banner while the question is up";
        EXPECT_EQ(Store::GetString("GDPR_npa"), row.stored);
        EXPECT_FALSE(network.CanShow(interstitial)) << "the old interstitial is gone";
        EXPECT_NE(AdMobController::interstitial, interstitial);
        EXPECT_NE(AdMobController::bannerView, banner) << "the old banner is gone";
        Frames(120);
        int shown = 0, hidden = 0;
        for (const auto& e : trace.events)
            if (e.Get("dialog") == "GDPRDialogController")
                (e.type == "dialog shown" ? shown : hidden) += 1;
        EXPECT_EQ(shown, 1);
        EXPECT_EQ(hidden, 1) << "the trace sees the dialog go";
        ASSERT_GT(network.requests().size(), before);
        for (std::size_t i = before; i < network.requests().size(); ++i)
            EXPECT_EQ(network.requests()[i].request.extras.count("npa") == 1, row.npaExtra)
                << AdFormatName(network.requests()[i].format);
    }
}
}  // namespace
