#pragma once
// The player's progress through the levels, kept in the persistent store: stars per level,
// unlock and beaten marks, the last level played, per-world scores and the background choice.
// Every call reads or writes the store directly; only the background index is cached.
#include <string>

#include "platform/Component.h"

class LevelManager : public Component {
public:
    void OnCreate() override;
    void OnDestroy() override;

    static bool IsUnlocked(int levelNumber);
    static void SetUnlocked(int levelNumber);
    static void SetNewlyUnlocked(int levelNumber);
    static bool IsPreviousLevelUnlocked(int levelNumber);
    static int GetLastUnlockedLevelNumber();
    static int GetLastNewlyUnlockedLevelNumber();

    static bool IsBeaten(int levelNumber);
    static void SetBeaten(int levelNumber);
    static bool IsPreviousLevelBeaten(int levelNumber);

    static int GetNumberOfStars(int levelNumber);
    static void SetNumberOfStars(int levelNumber, int numberOfStars);

    static void SetLastPlayedLevelNumber(int levelNumber);
    static int GetLastPlayedLevelNumber();

    static int GetBestScore(int worldNumber);
    static void SaveIfHighScore(int worldNumber, int newScore);
    static void AddWinningGame(int worldNumber);
    static void AddLosingGame(int worldNumber);
    static int GetNumberOfWins(int worldNumber);
    static int GetNumberOfLoses(int worldNumber);
    static int GetNumberOfGamesPlayed(int worldNumber);
    static float GetWinningLosingRatio(int worldNumber);
    /// Whether the level grid lets the player into level N: level 1, a level after one with a
    /// star, or one unlocked by hand.
    static bool IsLevelOpen(int levelNumber);

    static int GetCurrentBacgrkoundTextureIndex();
    static void SetCurrentBacgrkoundTextureIndex(int index);

    // Store keys, spelled as the saved games already have them.
    static std::string StarsKey(int levelNumber);
    static std::string UnlockedKey(int levelNumber);
    static std::string BeatenKey(int levelNumber);
    static std::string WorldKey(int worldNumber);

    static LevelManager* mInstance;
    static int currentBackgroundTextureIndex;
    // Scratch values of the level and world selection screens.
    static int levelNo;
    static int worldNumber;
    static std::string cardSetName;
    static std::string boardName;

    /// Restores the statics to their program-start values.
    static void ResetStatics();
};
