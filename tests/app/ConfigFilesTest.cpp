// The configuration files read at start-up share the content's limits: a value nested past a
// hundred levels, or a file past the size cap, is one error line and the built-in values.
#include <gtest/gtest.h>

#include <fstream>
#include <functional>

#include "ads/NqAdSettings.h"
#include "app/AdConfig.h"
#include "app/GamesConfig.h"
#include "app/WebConfig.h"
#include "consent/WebLinks.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"

// Runs three configuration loaders against bad input and checks that each leaves its settings
// untouched. Each case pairs a text with a callback that does the load and reports whether nothing
// was taken from it. The loop picks the path, starts a log capture, calls the callback once, then
// looks for the path and the case's fragment in the single error.
TEST(ConfigFilesTest, DeepNestingAndEndlessFilesAreRefusedWithOneLine) {
    const auto dir = FreshTestDir("config-files");
    // The brackets balance, so depth is the only ground for refusal: 200,000 bytes stay far below
    // the 16 MB cap.
    const std::string deep = std::string(100000, '[') + std::string(100000, ']');
    // Read before any load, as the web cases compare against it.
    const std::string builtInBase = WebLinks::Base();
    struct Case {
        const char* name;
        std::string text;  // empty: read /dev/zero
        std::function<bool(const std::string& path)> loadsNothing;
        const char* error;
    };
    const Case cases[] = {
        {"ads", R"({"android": {"banner": )" + deep + "}}",
         [](const std::string& path) {
             return !LoadAdConfig(path) && NqAdSettings::AdMobAndroidBannerId.empty();
         },
         "android.banner[0]"},
        {"ads", "",
         [](const std::string& path) {
             return !LoadAdConfig(path) && NqAdSettings::AdMobAndroidBannerId.empty();
         },
         "is larger than 16 MB"},
        {"games", R"({"leaderboards": [{"id": "a", "title": )" + deep + "}]}",
         [](const std::string& path) { return LoadGamesCatalogue(path).leaderboards.empty(); },
         "leaderboards[0].title"},
        {"games", "",
         [](const std::string& path) { return LoadGamesCatalogue(path).leaderboards.empty(); },
         "is larger than 16 MB"},
        {"web", R"({"webBase": "https://a.example/", "appId": )" + deep + "}",
         [&](const std::string& path) {
             // A well-formed webBase precedes the too deep appId, so an unchanged base shows that
             // a refused file is not applied in part.
             LoadWebConfig(path, "");
             return WebLinks::Base() == builtInBase;
         },
         "appId[0]"},
        {"web", "",
         [&](const std::string& path) {
             LoadWebConfig(path, "");
             return WebLinks::Base() == builtInBase;
         },
         "is larger than 16 MB"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.name) + " " + c.error);
        // This device never reaches an end of file, so a loader has to stop by itself.
        std::string path = "/dev/zero";
        if (!c.text.empty()) {
            path = (dir / (std::string(c.name) + ".json")).string();
            // The temporary stream closes at the end of this statement, so the text is on disk
            // before the load.
            std::ofstream(path) << c.text;
        }
        LogCapture log;
        EXPECT_TRUE(c.loadsNothing(path));
        // Stops here on an empty list, since errors[0] is read next.
        ASSERT_EQ(log.errors.size(), 1u);
        EXPECT_NE(log.errors[0].find(path), std::string::npos) << log.errors[0];
        EXPECT_NE(log.errors[0].find(c.error), std::string::npos) << log.errors[0];
    }
    NqAdSettings::ResetStatics();
    WebLinks::ResetStatics();
    std::filesystem::remove_all(dir);
}
