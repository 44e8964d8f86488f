/*
 * Turns the games configuration into a catalogue of leaderboards and achievements, logging
 * problems instead of failing. Both lists pass through one template that checks the id and title,
 * while a callback adds what only one kind of entry has. Each list is read on its own, so a
 * missing one leaves the other intact.
 */
#include "app/GamesConfig.h"

#include <fstream>
#include <nlohmann/json.hpp>

#include "platform/Log.h"

namespace {
// A value of another type counts as missing: an id written as the number 5 gives an empty string.
std::string Text(const nlohmann::json& entry, const char* key) {
    const auto it = entry.find(key);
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
        if (entry.is_object()) {
            e.id = Text(entry, "id");
            e.title = Text(entry, "title");
        }
        // An entry that isn't an object ends here as well, since its title was never filled in.
        if (!LocalGamesService::IsValidId(e.id) || e.title.empty()) {
            Log::Error(
                "Games configuration {}: an entry of \"{}\" needs an id of letters, digits, "
                "'_', '-' or '.' and a title; left out",
                path, list);
            continue;
        }
        fill(e, entry);
        out.push_back(std::move(e));
    }
    return out;
}
}  // namespace

GamesCatalogue LoadGamesCatalogue(const std::string& path) {
    GamesCatalogue catalogue;
    std::ifstream in(path);
    if (!in) {
        Log::Warning("Games configuration {} is missing; no leaderboards or achievements", path);
        return catalogue;
    }
    // With exceptions turned off, malformed text gives a discarded value, which the object check
    // below rejects.
    const auto doc = nlohmann::json::parse(in, nullptr, false);
    if (!doc.is_object()) {
        Log::Error("Games configuration {} is not a JSON object; no leaderboards or achievements",
                   path);
        return catalogue;
    }
    // Leaderboards have nothing beyond id and title, so their callback is empty.
    catalogue.leaderboards = ReadList<GamesService::Leaderboard>(
        doc, "leaderboards", path, [](GamesService::Leaderboard&, const nlohmann::json&) {});
    catalogue.achievements = ReadList<GamesService::Achievement>(
        doc, "achievements", path, [](GamesService::Achievement& a, const nlohmann::json& entry) {
            a.description = Text(entry, "description");
        });
    return catalogue;
}
