/*
 * Looks up a level's kept round and passes it on only if both screen dimensions match exactly,
 * since even one pixel of difference turns it down.
 */
#include "gameplay/KeptRoundScreens.h"

#include "platform/Log.h"
#include "platform/Screen.h"

std::optional<KeptRound> WatchableRound(int level) {
    std::optional<KeptRound> kept = KeptRounds::Find(level);
    if (kept && (kept->screenWidth != Screen::width() || kept->screenHeight != Screen::height())) {
        Log::Info(
            "No WATCH on level {}: its best round was played on a {}x{} screen, this is {}x{}",
            level, kept->screenWidth, kept->screenHeight, Screen::width(), Screen::height());
        return std::nullopt;
    }
    // The tape has its own size fields, filled here from the record.
    if (kept) {
        kept->tape.screenWidth = kept->screenWidth;
        kept->tape.screenHeight = kept->screenHeight;
    }
    return kept;
}
