#pragma once
// Reads the games service's catalogue (content/config/games.json): the publisher's leaderboard
// and achievement ids with their titles. A missing or damaged file, or a bad entry, is logged
// and leaves that part out; the game runs with whatever was read.
#include <string>
#include <string_view>

#include "engine/games/LocalGamesService.h"

GamesCatalogue LoadGamesCatalogue(const std::string& path);
/// As LoadGamesCatalogue, from the file's text; path names it in log lines.
GamesCatalogue ReadGamesCatalogue(std::string_view text, const std::string& path);
