#pragma once
// The count of finished levels that must reach zero before full-screen ads may show. It is
// kept in the store under "adcs", read once per process, lowered at every level end and never
// taken below -100.
#include <string>

class AdsCountdown {
public:
    static inline int coundownValue = 0;
    static inline bool isInitialized = false;
    /// The count a fresh install starts from.
    static inline int initialValue = 0;
    static inline const std::string KEY = "adcs";

    /// Reads the stored count the first time in a process; later calls keep the cached one.
    static void FetchCountdownValue();
    /// One more level end: lowers the count (to -100 at most) and stores it.
    static void DecreaseCountdown();
    /// Whether the count allows full-screen ads (0 or below).
    static bool CanDisplayFullscreenAds();

    static void ResetStatics();
};
