// The player's render-scale choice: kept in the store, read back at start, and overridden for
// one run by the command line.
#include <gtest/gtest.h>

#include "engine/core/MemoryStore.h"
#include "platform/KeyValueStore.h"
#include "platform/RenderSettings.h"
#include "platform/StaticReset.h"
#include "support/LogCapture.h"

// Checks how the render-scale choice moves between the static settings and the key-value store.
// The fixture resets all static state and installs an empty in-memory store before each test, so
// no choice leaks from one test to the next. Setting a choice changes the current value and the
// stored text together, while loading takes the current value from the text. A choice made for
// this run alone keeps a later load from replacing it.
class RenderSettingsTest : public ::testing::Test {
protected:
    void SetUp() override {
        StaticReset::ResetAll();
        Store::SetInstance(&store);
    }
    void TearDown() override {
        // The store is a member of this fixture, so the global pointer has to be dropped before
        // the fixture is destroyed.
        Store::SetInstance(nullptr);
        StaticReset::ResetAll();
    }
    MemoryStore store;
};

TEST_F(RenderSettingsTest, TheChoiceIsStoredAndReadBackAtTheNextStart) {
    EXPECT_EQ(RenderSettings::renderScale(), RenderScaleChoice::Auto);
    RenderSettings::SetRenderScale(RenderScaleChoice::Full);
    EXPECT_EQ(RenderSettings::renderScale(), RenderScaleChoice::Full);
    EXPECT_EQ(store.GetString("renderScale"), "full");

    StaticReset::ResetAll();  // the next start
    EXPECT_EQ(RenderSettings::renderScale(), RenderScaleChoice::Auto);
    RenderSettings::LoadFromStore();
    EXPECT_EQ(RenderSettings::renderScale(), RenderScaleChoice::Full);
}

TEST_F(RenderSettingsTest, AStoredTextThatIsNoChoiceIsLoggedAndReadAsAuto) {
    // Loading "full" first moves the current value off its default, so the Auto expected below
    // must come from reading the bad text.
    store.SetString("renderScale", "full");
    RenderSettings::LoadFromStore();
    store.SetString("renderScale", "sharpest");
    LogCapture log;
    RenderSettings::LoadFromStore();
    EXPECT_EQ(RenderSettings::renderScale(), RenderScaleChoice::Auto);
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_NE(log.lines[0].find("\"sharpest\""), std::string::npos) << log.lines[0];
    EXPECT_EQ(store.GetString("renderScale"), "sharpest") << "the stored text is left alone";
}

TEST_F(RenderSettingsTest, TheCommandLinesChoiceHoldsForTheRunWithoutBeingStored) {
    store.SetString("renderScale", "auto");
    RenderSettings::SetForThisRun(RenderScaleChoice::Full);
    RenderSettings::LoadFromStore();
    EXPECT_EQ(RenderSettings::renderScale(), RenderScaleChoice::Full);
    EXPECT_EQ(store.GetString("renderScale"), "auto");
    // The player's own change in the game still wins, and is stored.
    RenderSettings::SetRenderScale(RenderScaleChoice::Auto);
    EXPECT_EQ(RenderSettings::renderScale(), RenderScaleChoice::Auto);
    EXPECT_EQ(store.GetString("renderScale"), "auto");
}
