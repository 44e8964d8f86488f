// The interface gallery driven as a player would: once by taps, swipes and drags, once by keys
// alone. Each run must reach and press every button of the scene (the list is read from the
// scene, so a button added later must be reachable too), turn the pages and, by touch, scroll
// the list to both of its ends, without an error line.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "app/GameRuntime.h"
#include "audio/MusicManager.h"
#include "audio/SoundFxManager.h"
#include "engine/core/Engine.h"
#include "platform/KeyValueStore.h"
#include "platform/Screen.h"
#include "platform/World.h"
#include "support/TempDir.h"
#include "support/TraceCapture.h"
#include "widgets/GenericButton.h"

namespace fs = std::filesystem;

namespace {
struct Tour {
    const char* inputFile;
    bool movesSliders;
    std::vector<std::string> pagesShown;
    int listEnds;  // the list coasted to a stop at an end
};

// The list scrolls between its top (where it starts) and the height at which its bottom meets
// the bar below it; the scene puts those at these heights.
constexpr double kListTop = -1.3, kListBottom = 2.25;
}  // namespace

TEST(GalleryTest, EveryButtonIsPressedByTapsAndByKeysAlone) {
    const Tour tours[] = {
        {"ui-gallery-tour.json", true, {"Page2", "Page3", "Page3", "Page2"}, 2},
        {"ui-gallery-keys.json", false, {"Page2", "Page3"}, 0},
    };
    fs::path dataDir;
    for (const Tour& tour : tours) {
        SCOPED_TRACE(tour.inputFile);
        dataDir = FreshTempDir("tincan-gallery");
        AppOptions o;
        o.headless = true;
        o.dataDir = dataDir.string();
        o.inputFile = std::string(TINCAN_CONTENT_DIR) + "/input/" + tour.inputFile;
        GameRuntime runtime(o);
        Screen::Set(540, 960);
        TraceCapture trace;
        ASSERT_TRUE(runtime.engine().LoadSceneNow("ui-gallery"));
        std::set<std::string> buttons;
        for (GenericButton* b : World::FindObjectsOfType<GenericButton>(true))
            buttons.insert(b->name());
        ASSERT_GE(buttons.size(), 10u);
        runtime.engine().RunFrames(1500);

        std::set<std::string> clicked;
        for (const auto& e : trace.OfType("button click")) clicked.insert(e.Get("button"));
        for (const std::string& b : buttons) EXPECT_TRUE(clicked.count(b)) << b << " never clicked";
        EXPECT_TRUE(trace.OfType("not clickable").empty());
        EXPECT_EQ(trace.OfType("dialog shown").size(), 2u);
        EXPECT_EQ(trace.OfType("dialog hidden").size(), 2u);

        std::vector<std::string> pages;
        for (const auto& e : trace.OfType("page shown")) pages.push_back(e.Get("page"));
        EXPECT_EQ(pages, tour.pagesShown);

        std::vector<double> ends;
        for (const auto& e : trace.OfType("list scrolled")) ends.push_back(std::stod(e.Get("y")));
        ASSERT_EQ(static_cast<int>(ends.size()), tour.listEnds);
        if (tour.listEnds == 2) {
            EXPECT_NEAR(ends[0], kListBottom, 0.01) << "a flick up coasts and springs back";
            EXPECT_NEAR(ends[1], kListTop, 0.01) << "a pull down springs back to the top";
        }
        int panelMoves = 0;
        for (const auto& e : trace.events)
            if ((e.type == "screen shown" || e.type == "screen hidden") &&
                e.Get("section") == "InfoPanel")
                ++panelMoves;
        EXPECT_EQ(panelMoves, 3) << "hidden at start, slid in, slid out";
        for (const auto& e : trace.OfType("log"))
            EXPECT_NE(e.Get("level"), "error") << e.Get("line");

        if (tour.movesSliders) {
            const float sound = Store::GetFloat("soundVolume", -1);
            const float music = Store::GetFloat("musicVolume", -1);
            EXPECT_GT(sound, 0.0f);
            EXPECT_LT(sound, 0.5f);
            EXPECT_GT(music, 0.0f);
            EXPECT_LT(music, 0.5f);
            EXPECT_FLOAT_EQ(SoundFxManager::GetInstance()->globalVolume, sound);
            EXPECT_FLOAT_EQ(MusicManager::GetInstance()->globalVolume, music);
        }
    }
    fs::remove_all(dataDir);
}
