/*
 * Checks LoadWebConfig by writing a small JSON file, loading it and reading the results back from
 * the static members of WebLinks. One test leaves out or mistypes a single key at a time and looks
 * at the error log; the other loads a complete file together with a base address passed as the
 * second argument. WebLinks is shared by the whole process, so the fixture resets it after each
 * test.
 */
#include "app/WebConfig.h"

#include <gtest/gtest.h>

#include <fstream>

#include "consent/WebLinks.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"

namespace {
std::string WriteConfig(const std::string& text) {
    const auto path = FreshTestDir("webconfig") / "web.json";
    // The stream is a temporary, so the file is flushed and closed at the end of this statement,
    // before the path is handed to the loader.
    std::ofstream(path) << text;
    return path.string();
}
}  // namespace

class WebConfigTest : public ::testing::Test {
protected:
    void TearDown() override { WebLinks::ResetStatics(); }
};

// Each key that is missing or not a text is named in its own line; the others are still read.
TEST_F(WebConfigTest, AMissingKeyIsNamedAndTheOthersAreRead) {
    struct Case {
        const char* json;
        const char* missing;
    };
    // The cases share WebLinks with no reset in between. The appId case runs first, while the
    // built-in id is still in place; the later cases load "x.y" over it.
    const Case cases[] = {
        {R"({"webBase": "https://a.example", "storePage": "s", "clientToken": "t"})", "appId"},
        {R"({"appId": "x.y", "storePage": "s", "clientToken": "t"})", "webBase"},
        {R"({"webBase": "https://a.example", "appId": "x.y", "storePage": 3, "clientToken": "t"})",
         "storePage"},
        {R"({"webBase": "https://a.example", "appId": "x.y", "storePage": "s"})", "clientToken"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.missing);
        LogCapture log;
        LoadWebConfig(WriteConfig(c.json), "");
        // Exactly one error means the three good keys were accepted without complaint.
        ASSERT_EQ(log.errors.size(), 1u);
        EXPECT_NE(log.errors[0].find(std::string("\"") + c.missing + "\""), std::string::npos)
            << log.errors[0];
        const std::string missing = c.missing;
        EXPECT_EQ(WebLinks::Base(), missing == "webBase" ? "" : "https://a.example");
        EXPECT_EQ(WebLinks::appId, missing == "appId" ? "com.tincanalley.game" : "x.y");
    }
}

TEST_F(WebConfigTest, ACompleteFileLogsNothingAndTheCommandLineBaseWins) {
    LogCapture log;
    LoadWebConfig(WriteConfig(R"({"webBase": "https://a.example/", "appId": "x.y",
                                   "storePage": "https://s.example", "clientToken": "T/1"})"),
                  "http://127.0.0.1:9");
    EXPECT_TRUE(log.errors.empty());
    EXPECT_EQ(WebLinks::Base(), "http://127.0.0.1:9");
    EXPECT_EQ(WebLinks::appId, "x.y");
    EXPECT_EQ(WebLinks::storePage, "https://s.example");
    EXPECT_EQ(WebLinks::clientToken, "T/1");
}
