// The consent texts fetched from a local server: good, broken and hostile answers.
#include <gtest/gtest.h>

#include <optional>

#include "consent/ConsentTextFetch.h"
#include "consent/LocalTextServer.h"
#include "engine/curl/CurlHttpClient.h"
#include "support/LogCapture.h"

namespace {
using Outcome = ConsentTextFetch::Outcome;

struct Row {
    const char* name;
    const char* path;  // "dead" and "silent" name the two servers that do not answer
    Outcome outcome;
    // Not compared for a Remote row, since a fetch that succeeds logs no such line.
    const char* reason;  // part of the one log line
};

// The reasons are matched as substrings, so "imed out" fits "Timed out" and "timed out" alike.
// Byte 60 is where the server plants its bad bytes, so that row changes if the good document's
// opening does.
const Row kRows[] = {
    {"good document", "/gdpr/cst.xml", Outcome::Remote, "GDPRDialogController"},
    {"dead server", "dead", Outcome::Failed, "127.0.0.1"},
    {"never answers", "silent", Outcome::Failed, "imed out"},
    {"HTTP 500", "/error.xml", Outcome::Failed, "HTTP 500"},
    {"redirect to http", "/to-http.xml", Outcome::Failed, "http"},
    {"5 MB body", "/big.xml", Outcome::Failed, "body larger than 65536 bytes"},
    {"endless chunked body", "/endless.xml", Outcome::Failed, "body larger than 65536 bytes"},
    {"truncated XML", "/truncated.xml", Outcome::Failed, "XML error"},
    {"two roots", "/two-roots.xml", Outcome::Failed, "more than one root element"},
    {"DOCTYPE with entities", "/doctype.xml", Outcome::Failed, "DOCTYPE"},
    {"bad UTF-8", "/bad-utf8.xml", Outcome::Failed, "UTF-8 at byte 60"},
    {"missing element", "/missing.xml", Outcome::Failed, "missing element text2"},
    {"enableCheck no", "/disabled.xml", Outcome::Disabled, "enableCheck \"no\""},
    {"empty document", "/empty.xml", Outcome::Failed, "empty document"},
};

class ConsentTextFetchTest : public ::testing::Test {
protected:
    void SetUp() override {
        HttpClient::Set(&client);
        client.SetTransport(server.SilenceTimesOutAtOnce());
        // The headless timing on a clock of the test's own: an answer runs 0.1 s after its
        // request (after the time-out for one that timed out), the poll waiting for the worker.
        client.SetFixedTiming(0.1, [this] { return now; });
    }
    void TearDown() override { HttpClient::Set(nullptr); }

    std::string UrlFor(const Row& row) const {
        const std::string path = row.path;
        if (path == "dead") return server.DeadUrl();
        if (path == "silent") return server.SilentUrl();
        return server.Url(path);
    }
    // Drives "frames" of 50 ms on the test's clock until the fetch has answered; bounded well
    // past the one-second time-out.
    bool Pump(const bool& answered) {
        for (int frame = 0; frame < 60 && !answered; ++frame) {
            now += 0.05;
            client.PollEvents();
        }
        return answered;
    }

    LocalTextServer server;
    CurlHttpClient client;
    double now = 0;
};

TEST_F(ConsentTextFetchTest, EveryAnswerEndsInRemoteTextsBuiltInTextsOrAHiddenDialog) {
    for (const Row& row : kRows) {
        SCOPED_TRACE(row.name);
        LogCapture log;
        ConsentTextFetch fetch;
        bool answered = false;
        std::optional<Outcome> outcome;
        ConsentTexts texts;
        fetch.Start(UrlFor(row), [&](Outcome o, const ConsentTexts& t) {
            answered = true;
            outcome = o;
            texts = t;
        });
        // The answer only ever arrives through the frame's poll, and not before its time.
        EXPECT_FALSE(answered);
        const double asked = now;
        client.PollEvents();
        EXPECT_FALSE(answered) << "not due yet";
        ASSERT_TRUE(Pump(answered));
        const bool timedOut = std::string(row.path) == "silent";
        EXPECT_NEAR(now - asked, timedOut ? 1.0 : 0.1, 0.051) << "at the time its request fixed";
        EXPECT_EQ(outcome, row.outcome);

        std::vector<std::string> said;
        for (const auto& line : log.lines)
            if (line.find("GDPRDialogController:") != std::string::npos) said.push_back(line);
        if (row.outcome == Outcome::Remote) {
            EXPECT_TRUE(said.empty());
            // First occurrence wins, trimmed.
            EXPECT_EQ(texts.titleText, "Remote title");
            EXPECT_EQ(texts.noText, "Remote no");
            EXPECT_EQ(texts.text2, "Remote two");
        } else {
            ASSERT_EQ(said.size(), 1u);
            EXPECT_NE(said[0].find(row.reason), std::string::npos) << said[0];
            if (row.outcome == Outcome::Failed) {
                EXPECT_TRUE(texts.titleText.empty());
            }
        }
    }
    EXPECT_EQ(client.pending(), 0u);
}

TEST_F(ConsentTextFetchTest, AStoppedFetchNeverAnswersAndANewOneReplacesIt) {
    ConsentTextFetch fetch;
    int silentAnswers = 0;
    fetch.Start(server.SilentUrl(), [&](Outcome, const ConsentTexts&) { ++silentAnswers; });
    // Starting again replaces the request still waiting on the silent server, and Stop then drops
    // the replacement. The same object can be started once more after that, and this third request
    // is the one that answers.
    fetch.Start(server.Url("/gdpr/cst.xml"), [&](Outcome, const ConsentTexts&) {});
    fetch.Stop();
    bool answered = false;
    // The flag turns true for a Remote outcome alone; a failure would leave Pump waiting until its
    // deadline and fail the test.
    fetch.Start(server.Url("/gdpr/cst.xml"),
                [&](Outcome o, const ConsentTexts&) { answered = o == Outcome::Remote; });
    ASSERT_TRUE(Pump(answered));
    EXPECT_EQ(silentAnswers, 0);
}

TEST_F(ConsentTextFetchTest, AnAnswerWhoseHandlerCancelsAnotherDropsItEvenInTheSamePoll) {
    HttpRequestId second = 0;
    bool firstRan = false;
    int secondRuns = 0;
    client.Get(server.Url("/gdpr/cst.xml"), {}, 1, [&](const HttpResponse&) {
        firstRan = true;
        client.Cancel(second);
    });
    second =
        client.Get(server.Url("/gdpr/cst.xml"), {}, 1, [&](const HttpResponse&) { ++secondRuns; });
    // Both are due in the same poll, which waits for the worker to have both.
    now += 0.2;
    client.PollEvents();
    client.PollEvents();
    EXPECT_TRUE(firstRan);
    EXPECT_EQ(secondRuns, 0);
}

TEST(ConsentTexts, TagsAreFoundAnywhereAndOnlyEnableCheckIsComparedUntrimmed) {
    ConsentTexts texts;
    std::string why;
    ASSERT_TRUE(
        ReadConsentTexts("<a><b><titleText>\n T <i>i</i>\n</titleText></b><text1>1</text1>"
                         "<text2>2</text2><yesText>y</yesText><noText>n</noText>"
                         "<enableCheck> yes</enableCheck></a>",
                         texts, why))
        << why;
    // Text inside a child element is joined to its parent's before the ends are trimmed, so the
    // line breaks go and "T i" remains.
    EXPECT_EQ(texts.titleText, "T i");
    // The space before "yes" is kept, so the value does not match and the dialog is off.
    EXPECT_FALSE(texts.DialogEnabled());
}
}  // namespace
