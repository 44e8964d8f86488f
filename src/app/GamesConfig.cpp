/*
 * Turns JSON text into the catalogue's two lists. LoadGamesCatalogue checks and reads the file,
 * then hands its text to ReadGamesCatalogue, which parses it and runs ReadList once per list.
 * Failures end as log lines and empty results, so the returned catalogue alone does not tell a
 * broken file from an empty one.
 */
#include "app/GamesConfig.h"

#include <filesystem>
#include <optional>

#include "engine/core/JsonReader.h"
#include "platform/Log.h"

namespace {
std::string Text(const nlohmann::json& entry, const char* key) {
    const auto it = entry.find(key);
    // The type check comes before get, which would throw on a number or null. An id written as 7
    // therefore reads as "", like an absent one.
    return it != entry.end() && it->is_string() ? it->get<std::string>() : "";
}

/// The entries of one list that have a usable id and a title.
template <typename Entry, typename Fill>
std::vector<Entry> ReadList(const nlohmann::json& doc, const char* list, const std::string& path,
                            Fill fill) {
    std::vector<Entry> out;
    const auto it = doc.find(list);
    if (it == doc.end() || !it->is_array()) {
        Log::Error("Games configuration {} has no \"{}\" list", path, list);
        return out;
    }
    for (const auto& entry : *it) {
        Entry e;
        // An entry that is not an object keeps its empty title and is turned away by the check
        // below.
        if (entry.is_object()) {
            e.id = Text(entry, "id");
            e.title = Text(entry, "title");
        }
        if (!LocalGamesService::IsValidId(e.id) || e.title.empty()) {
            Log::Error(
                "Games configuration {}: an entry of \"{}\" needs an id of letters, digits, "
                "'_', '-' or '.' and a title; left out",
                path, list);
            continue;
        }
        // Runs only for accepted entries, so whatever it reads stays optional: an achievement
        // without a description is kept with an empty one.
        fill(e, entry);
        out.push_back(std::move(e));
    }
    return out;
}
}  // namespace

GamesCatalogue LoadGamesCatalogue(const std::string& path) {
    std::error_code ec;
    // With ec passed, a failed lookup gives false instead of throwing, and counts as missing.
    if (!std::filesystem::exists(path, ec)) {
        Log::Warning("Games configuration {} is missing; no leaderboards or achievements", path);
        return {};
    }
    std::string why;
    auto text = ReadFileCapped(path, kMaxJsonFileBytes, why);
    if (!text) {
        Log::Error("Games configuration {} {}; no leaderboards or achievements", path, why);
        return {};
    }
    return ReadGamesCatalogue(*text, path);
}

GamesCatalogue ReadGamesCatalogue(std::string_view text, const std::string& path) {
    GamesCatalogue catalogue;
    std::string why;
    const std::optional<nlohmann::json> parsed = ParseJson(text, why);
    if (!parsed || !parsed->is_object()) {
        Log::Error("Games configuration {}: {}; no leaderboards or achievements", path,
                   parsed ? "not a JSON object" : why);
        return catalogue;
    }
    const nlohmann::json& doc = *parsed;
    catalogue.leaderboards = ReadList<GamesService::Leaderboard>(
        doc, "leaderboards", path, [](GamesService::Leaderboard&, const nlohmann::json&) {});
    catalogue.achievements = ReadList<GamesService::Achievement>(
        doc, "achievements", path, [](GamesService::Achievement& a, const nlohmann::json& entry) {
            a.description = Text(entry, "description");
        });
    return catalogue;
}
