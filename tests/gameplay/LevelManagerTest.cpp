/*
 * Checks LevelManager's static progress calls against the raw keys they keep in Store, writing
 * through one side and reading through the other. Each test starts on an empty store file in a
 * folder named after the process id, so no progress leaks from one test to the next. The fixture
 * attaches that store to the engine and can swap it for a new one on the same file, which lets the
 * last test tell saved data from values held in memory.
 */
#include "gameplay/LevelManager.h"

#include <unistd.h>

#include <filesystem>

#include "engine/sqlite/SqliteStore.h"
#include "gameplay/GameplayTypes.h"
#include "platform/KeyValueStore.h"
#include "support/EngineTest.h"

namespace fs = std::filesystem;

// Progress lives in a real store file, so a test can also close and reopen it.
class LevelManagerTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        RegisterGameplayTypes();
        dir = fs::temp_directory_path() / ("tincan-levels-" + std::to_string(getpid()));
        fs::remove_all(dir);
        OpenStore();
    }
    // The engine is given only a raw pointer, so the store is detached before it is destroyed. The
    // folder goes last, once the file is closed.
    void TearDown() override {
        engine->SetStore(nullptr);
        store.reset();
        EngineTest::TearDown();
        fs::remove_all(dir);
    }
    // Closes the old store before opening the same path again, so two are never open on one file.
    // A failed assertion leaves only this method, and the engine then has no store.
    void OpenStore() {
        engine->SetStore(nullptr);
        store.reset();
        store = SqliteStore::Open((dir / "store.db").string());
        ASSERT_TRUE(store->IsPersistent());
        engine->SetStore(store.get());
    }

    fs::path dir;
    std::unique_ptr<SqliteStore> store;
};

TEST_F(LevelManagerTest, FreshStoreGivesTheDefaults) {
    EXPECT_TRUE(LevelManager::IsUnlocked(1));
    EXPECT_FALSE(LevelManager::IsUnlocked(2));
    EXPECT_EQ(LevelManager::GetNumberOfStars(5), 0);
    EXPECT_EQ(LevelManager::GetLastPlayedLevelNumber(), 0);
    // With no games played the ratio is a plain 0; an unguarded 0/0 would give NaN and fail this
    // comparison.
    EXPECT_EQ(LevelManager::GetWinningLosingRatio(1), 0.0f);
    // Level 1 is unlocked without a mark, yet the scan reports 0; the newly unlocked scan reports
    // -1 when it finds nothing.
    EXPECT_EQ(LevelManager::GetLastUnlockedLevelNumber(), 0);
    EXPECT_EQ(LevelManager::GetLastNewlyUnlockedLevelNumber(), -1);
    EXPECT_EQ(LevelManager::GetCurrentBacgrkoundTextureIndex(), -1);
    EXPECT_TRUE(LevelManager::IsPreviousLevelUnlocked(2));
    EXPECT_FALSE(LevelManager::IsPreviousLevelUnlocked(3));
    EXPECT_TRUE(LevelManager::IsPreviousLevelBeaten(0));
    EXPECT_FALSE(LevelManager::IsPreviousLevelBeaten(1));

    // A score of 0 does not beat the default best of 0, so no key is written.
    LevelManager::SaveIfHighScore(1, 0);
    EXPECT_FALSE(Store::HasKey("world1"));
}

TEST_F(LevelManagerTest, UnlockMarksAndTheirScans) {
    LevelManager::SetUnlocked(3);
    LevelManager::SetNewlyUnlocked(7);
    EXPECT_TRUE(LevelManager::IsUnlocked(7));
    // Newly unlocked is the value 2 under the ordinary unlock key, so level 7 satisfies both
    // scans.
    EXPECT_EQ(Store::GetInt("level7isUnlocked"), 2);
    EXPECT_EQ(LevelManager::GetLastNewlyUnlockedLevelNumber(), 7);
    EXPECT_EQ(LevelManager::GetLastUnlockedLevelNumber(), 7);
    EXPECT_TRUE(LevelManager::IsPreviousLevelUnlocked(8));
    EXPECT_TRUE(LevelManager::IsPreviousLevelUnlocked(4));
    // Level 4 has no mark; the scan above still reaches 7 across that gap.
    EXPECT_FALSE(LevelManager::IsPreviousLevelUnlocked(5));

    // only exactly 1 counts as beaten
    Store::SetInt("level4isBeaten", 2);
    EXPECT_FALSE(LevelManager::IsBeaten(4));
    LevelManager::SetBeaten(4);
    EXPECT_TRUE(LevelManager::IsPreviousLevelBeaten(5));
}

TEST_F(LevelManagerTest, StarsOnALevelOpenTheNextWithoutAnUnlockMark) {
    LevelManager::SetNumberOfStars(4, 2);
    EXPECT_EQ(Store::GetInt("level-4"), 2);
    EXPECT_TRUE(LevelManager::IsLevelOpen(5));
    EXPECT_FALSE(LevelManager::IsUnlocked(5));
    EXPECT_FALSE(Store::HasKey("level5isUnlocked"));
    EXPECT_FALSE(LevelManager::IsLevelOpen(6));
    EXPECT_TRUE(LevelManager::IsLevelOpen(1));

    // stored values are not clamped; non-positive ones read as none
    LevelManager::SetNumberOfStars(9, 7);
    EXPECT_EQ(LevelManager::GetNumberOfStars(9), 7);
    LevelManager::SetNumberOfStars(10, -3);
    EXPECT_EQ(LevelManager::GetNumberOfStars(10), 0);
    EXPECT_FALSE(LevelManager::IsLevelOpen(11));
}

TEST_F(LevelManagerTest, WorldCountsAndBestScore) {
    for (int i = 0; i < 3; ++i) LevelManager::AddWinningGame(2);
    LevelManager::AddLosingGame(2);
    EXPECT_EQ(LevelManager::GetNumberOfGamesPlayed(2), 4);
    // The ratio is wins over games played, 3 / 4, not wins over losses.
    EXPECT_FLOAT_EQ(LevelManager::GetWinningLosingRatio(2), 0.75f);
    EXPECT_EQ(Store::GetInt("world2wins"), 3);
    EXPECT_EQ(Store::GetInt("world2loses"), 1);

    // A negative counter counts as zero before the increment, giving 1 rather than -4.
    Store::SetInt("world3wins", -5);
    LevelManager::AddWinningGame(3);
    EXPECT_EQ(LevelManager::GetNumberOfWins(3), 1);

    Store::SetInt("world1", -10);
    LevelManager::SaveIfHighScore(1, 5);
    LevelManager::SaveIfHighScore(1, 4);
    EXPECT_EQ(LevelManager::GetBestScore(1), 5);
}

TEST_F(LevelManagerTest, ProgressSurvivesReopeningTheStore) {
    LevelManager::SetNumberOfStars(12, 3);
    LevelManager::SetLastPlayedLevelNumber(12);
    LevelManager::SetCurrentBacgrkoundTextureIndex(4);
    engine->RunFrame();
    OpenStore();
    // Clears the values kept in memory, so the reads below must come from the reopened file.
    LevelManager::ResetStatics();

    EXPECT_EQ(LevelManager::GetNumberOfStars(12), 3);
    EXPECT_EQ(LevelManager::GetLastPlayedLevelNumber(), 12);
    EXPECT_EQ(LevelManager::GetCurrentBacgrkoundTextureIndex(), 4);
    EXPECT_EQ(LevelManager::currentBackgroundTextureIndex, 4) << "the read is kept in the static";
    // This spelling is part of the saved data; under another key, existing saves would read as the
    // default.
    EXPECT_EQ(Store::GetInt("currentBacgrkoundTextureIndex"), 4);
}
