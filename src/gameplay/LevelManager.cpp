/*
 * Builds a store key from a level or world number and reads or writes one integer under it, so the
 * static methods work without an instance. An unlock entry holds 1 for unlocked and 2 for newly
 * unlocked; a missing entry reads as 0, which means locked. Star counts, scores and game counts go
 * through one helper that turns missing or negative values into 0. The instance pointer merely
 * follows the component from creation to destruction.
 */
#include "gameplay/LevelManager.h"

#include <fmt/core.h>

#include "platform/KeyValueStore.h"

LevelManager* LevelManager::mInstance = nullptr;
int LevelManager::currentBackgroundTextureIndex = -1;
int LevelManager::levelNo = -1;
int LevelManager::worldNumber = -1;
std::string LevelManager::cardSetName;
std::string LevelManager::boardName;

namespace {
constexpr const char* kLastPlayedKey = "lastPlayedLevelNumber";
// The spelling is part of the saved data: a changed key would no longer find the index stored
// under this one.
constexpr const char* kBackgroundKey = "currentBacgrkoundTextureIndex";
// The highest level numbers the unlock scans look at.
constexpr int kUnlockScanTop = 500;
constexpr int kNewlyUnlockedScanTop = 200;

// Counts and scores of 0 or less read as "nothing stored".
int PositiveOrZero(const std::string& key) {
    int v = Store::GetInt(key, 0);
    return v > 0 ? v : 0;
}
}  // namespace

void LevelManager::OnCreate() {
    mInstance = this;
}

void LevelManager::OnDestroy() {
    // If a second component was created before this one goes away, the pointer already belongs to
    // the newer one and must stay.
    if (mInstance == this) mInstance = nullptr;
}

void LevelManager::ResetStatics() {
    mInstance = nullptr;
    currentBackgroundTextureIndex = -1;
    levelNo = -1;
    worldNumber = -1;
    cardSetName.clear();
    boardName.clear();
}

std::string LevelManager::StarsKey(int levelNumber) {
    // Level 7 gives "level-7"; the hyphen keeps star counts apart from keys such as
    // "level7isUnlocked".
    return fmt::format("level-{}", levelNumber);
}
std::string LevelManager::UnlockedKey(int levelNumber) {
    return fmt::format("level{}isUnlocked", levelNumber);
}
std::string LevelManager::BeatenKey(int levelNumber) {
    return fmt::format("level{}isBeaten", levelNumber);
}
std::string LevelManager::WorldKey(int world) {
    return fmt::format("world{}", world);
}

bool LevelManager::IsUnlocked(int levelNumber) {
    return levelNumber == 1 || Store::GetInt(UnlockedKey(levelNumber), 0) > 0;
}
void LevelManager::SetUnlocked(int levelNumber) {
    Store::SetInt(UnlockedKey(levelNumber), 1);
}
void LevelManager::SetNewlyUnlocked(int levelNumber) {
    // A 2 still passes the above-0 test in IsUnlocked, so the level is open; a later SetUnlocked
    // overwrites it with 1 and so ends the new mark.
    Store::SetInt(UnlockedKey(levelNumber), 2);
}
bool LevelManager::IsPreviousLevelUnlocked(int levelNumber) {
    // Level 2 needs no lookup because level 1 counts as unlocked without a stored mark; level 3 is
    // the first to read one, that of level 2.
    if (levelNumber < 3) return true;
    return Store::GetInt(UnlockedKey(levelNumber - 1), 0) > 0;
}
int LevelManager::GetLastUnlockedLevelNumber() {
    // Scanning downwards makes the first hit the highest, whatever gaps lie below. Level 1 is
    // found only if its mark was really written, so an empty store gives 0.
    for (int n = kUnlockScanTop; n >= 0; --n)
        if (Store::GetInt(UnlockedKey(n), 0) > 0) return n;
    return 0;
}
int LevelManager::GetLastNewlyUnlockedLevelNumber() {
    for (int n = kNewlyUnlockedScanTop; n >= 0; --n)
        if (Store::GetInt(UnlockedKey(n), 0) == 2) return n;
    // Here -1 means none, since 0 is itself a scanned number.
    return -1;
}

bool LevelManager::IsBeaten(int levelNumber) {
    return Store::GetInt(BeatenKey(levelNumber), 0) == 1;
}
void LevelManager::SetBeaten(int levelNumber) {
    Store::SetInt(BeatenKey(levelNumber), 1);
}
bool LevelManager::IsPreviousLevelBeaten(int levelNumber) {
    if (levelNumber <= 0) return true;
    return IsBeaten(levelNumber - 1);
}

int LevelManager::GetNumberOfStars(int levelNumber) {
    return PositiveOrZero(StarsKey(levelNumber));
}
void LevelManager::SetNumberOfStars(int levelNumber, int numberOfStars) {
    Store::SetInt(StarsKey(levelNumber), numberOfStars);
}

void LevelManager::SetLastPlayedLevelNumber(int levelNumber) {
    Store::SetInt(kLastPlayedKey, levelNumber);
}
int LevelManager::GetLastPlayedLevelNumber() {
    return Store::GetInt(kLastPlayedKey, 0);
}

int LevelManager::GetBestScore(int world) {
    return PositiveOrZero(WorldKey(world));
}
void LevelManager::SaveIfHighScore(int world, int newScore) {
    // A missing best reads as 0, so a first score is stored only when it is above 0, and an equal
    // score writes nothing.
    if (newScore > GetBestScore(world)) Store::SetInt(WorldKey(world), newScore);
}
void LevelManager::AddWinningGame(int world) {
    Store::SetInt(WorldKey(world) + "wins", GetNumberOfWins(world) + 1);
}
void LevelManager::AddLosingGame(int world) {
    Store::SetInt(WorldKey(world) + "loses", GetNumberOfLoses(world) + 1);
}
int LevelManager::GetNumberOfWins(int world) {
    return PositiveOrZero(WorldKey(world) + "wins");
}
int LevelManager::GetNumberOfLoses(int world) {
    return PositiveOrZero(WorldKey(world) + "loses");
}
int LevelManager::GetNumberOfGamesPlayed(int world) {
    return GetNumberOfWins(world) + GetNumberOfLoses(world);
}
float LevelManager::GetWinningLosingRatio(int world) {
    int played = GetNumberOfGamesPlayed(world);
    // Avoids dividing by zero before the first game; 3 wins and 1 loss give 0.75.
    if (played == 0) return 0.0f;
    return static_cast<float>(GetNumberOfWins(world)) / static_cast<float>(played);
}

bool LevelManager::IsLevelOpen(int levelNumber) {
    // a star on the previous level opens this one without any unlock mark being written
    return levelNumber == 1 || GetNumberOfStars(levelNumber - 1) > 0 || IsUnlocked(levelNumber);
}

int LevelManager::GetCurrentBacgrkoundTextureIndex() {
    // A stored index replaces the cached one. With no key the cached value comes back, which is -1
    // until something sets it.
    if (Store::HasKey(kBackgroundKey))
        currentBackgroundTextureIndex = Store::GetInt(kBackgroundKey);
    return currentBackgroundTextureIndex;
}
void LevelManager::SetCurrentBacgrkoundTextureIndex(int index) {
    currentBackgroundTextureIndex = index;
    Store::SetInt(kBackgroundKey, index);
}
