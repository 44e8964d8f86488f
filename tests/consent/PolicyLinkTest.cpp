// Pages opened for the player: only https addresses and the game's own pages reach the system
// opener, always as one argument; pages that cannot be opened fall back to the local ones.
#include <gtest/gtest.h>

#include "platform/Connectivity.h"

#include "consent/PolicyLink.h"
#include "consent/WebLinks.h"
#include "engine/browser/DesktopBrowser.h"
#include "engine/core/MemoryStore.h"
#include "platform/KeyValueStore.h"
#include "support/LogCapture.h"

namespace {
// Drives a real DesktopBrowser whose launcher is replaced by a recorder, so the tests read the
// exact argument lists that would have been run and no program starts. SetUp installs it as the
// global Browser, which is how the PolicyLink calls reach it.
class PolicyLinkTest : public ::testing::Test {
protected:
    void SetUp() override {
        Browser::Set(&browser);
        browser.onClosed = [this] { ++closed; };
        WebLinks::ResetStatics();
    }
    // The browser is a member of the fixture and dies with it, so the global pointer is cleared
    // first. Resetting WebLinks keeps a base or store page set by one test out of the next.
    void TearDown() override {
        Browser::Set(nullptr);
        WebLinks::ResetStatics();
    }
    std::vector<std::vector<std::string>> launched;
    int closed = 0;
    // Returning true reports each launch as a success, so a false from the browser means it
    // refused before launching.
    DesktopBrowser browser{TINCAN_CONTENT_DIR "/web", [this](const std::vector<std::string>& argv) {
                               launched.push_back(argv);
                               return true;
                           }};
};

TEST_F(PolicyLinkTest, OnlyHttpsAddressesReachTheOpenerAsOneArgument) {
    const struct {
        const char* url;
        bool opened;
    } rows[] = {
        {"https://example.org/links/policy.html?app=a&b=c", true},
        {"http://example.org/", false},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"market://details?id=x", false},
        {"https://example.org/a b", false},
        {"https://example.org/\n--help", false},
        {"https://-example.org", false},
        {"--https://example.org", false},
        {"https://", false},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.url);
        launched.clear();
        LogCapture log;
        EXPECT_EQ(browser.OpenInApp(row.url), row.opened);
        if (row.opened) {
            ASSERT_EQ(launched.size(), 1u);
            // The whole vector is compared: the address stays one element, with its & intact, and
            // no further option follows it.
            EXPECT_EQ(launched[0], (std::vector<std::string>{"xdg-open", row.url}));
        } else {
            EXPECT_TRUE(launched.empty());
            // Stops here on an empty log, since back() on an empty vector is undefined.
            ASSERT_FALSE(log.lines.empty());
            EXPECT_NE(log.lines.back().find("refused"), std::string::npos);
        }
    }
}

TEST_F(PolicyLinkTest, LocalPagesAreOnlyTheGamesOwn) {
    EXPECT_TRUE(browser.OpenLocalPage("ads.html"));
    ASSERT_EQ(launched.size(), 1u);
    EXPECT_EQ(launched[0][1].rfind("file://", 0), 0u);
    EXPECT_NE(launched[0][1].find("/web/ads.html"), std::string::npos);
    // In turn: a step up out of the web folder, an absolute path, a file that isn't there, the
    // folder itself and no name.
    for (const char* name : {"../config/web.json", "/etc/passwd", "missing.html", ".", ""})
        EXPECT_FALSE(browser.OpenLocalPage(name)) << name;
    // Still the one launch of ads.html, so none of the five names reached the launcher.
    EXPECT_EQ(launched.size(), 1u);
}

TEST_F(PolicyLinkTest, PagesFallBackToLocalOnesAndOnlyAnOpenedStorePageCountsAsRated) {
    MemoryStore store;
    Store::SetInstance(&store);
    // No server configured: the game's own privacy notice and ads page.
    PolicyLink::OpenLink();
    PolicyLink::OpenGDPRLink();
    ASSERT_EQ(launched.size(), 2u);
    EXPECT_NE(launched[0][1].find("/web/privacy.html"), std::string::npos);
    EXPECT_NE(launched[1][1].find("/web/ads.html"), std::string::npos);
    EXPECT_EQ(closed, 2);  // each reported closed, so the screens bring the banner back

    WebLinks::SetBase("https://example.org");
    PolicyLink::OpenLink();
    EXPECT_EQ(launched.back()[1], "https://example.org/links/policy.html?app=com.tincanalley.game");
    // Offline the publisher's page cannot load: its local stand-in opens at once.
    Connectivity::SimulateOffline(true);
    PolicyLink::OpenLink();
    PolicyLink::OpenGDPRLink();
    // Back online before the ASSERT below, which leaves the test at once when it fails and would
    // skip this line.
    Connectivity::SimulateOffline(false);
    // Two local pages, one publisher page, then two offline pages make five, so the offline ones
    // are at indexes 3 and 4.
    ASSERT_EQ(launched.size(), 5u);
    EXPECT_NE(launched[3][1].find("/web/noConnection.html"), std::string::npos);
    EXPECT_NE(launched[4][1].find("/web/ads.html"), std::string::npos);

    // A rate link that opens nothing stores nothing and says so once.
    for (const char* page : {"", "file:///etc/passwd"}) {
        // A new capture for each page, so the count of one line covers that page alone.
        LogCapture log;
        WebLinks::storePage = page;
        PolicyLink::OpenRateLink();
        EXPECT_FALSE(Store::HasKey("rate_dialog_player_has_rated")) << page;
        EXPECT_EQ(launched.size(), 5u) << page;
        EXPECT_EQ(log.lines.size(), 1u) << page;
    }
    WebLinks::storePage = "https://example.org/store/tincan";
    PolicyLink::OpenRateLink();
    EXPECT_EQ(Store::GetString("rate_dialog_player_has_rated"), "yes");
    EXPECT_EQ(launched.back()[1], "https://example.org/store/tincan");
    // The store is a local of this test, so the global pointer to it is dropped before it goes out
    // of scope.
    Store::SetInstance(nullptr);
}
}  // namespace
