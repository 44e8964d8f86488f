#pragma once
// The one way the game reads JSON, whatever the file (scenes, prefabs, animations, animators,
// configuration, scripted input): files are read up to a size cap, and nesting is refused past a
// fixed depth while parsing, before any tree is built, so no document can take the stack or the
// heap with it. Loaders then read the parsed document in place (JsonMember), never copying it.
#include <nlohmann/json.hpp>

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/FileRead.h"

/// Far deeper than any of our files needs, and shallow enough that code walking a document by
/// recursion (building a scene's objects, say) never runs out of stack.
inline constexpr int kMaxJsonNesting = 100;
/// The largest JSON file the game reads: a hundred times the largest scene we ship.
inline constexpr std::size_t kMaxJsonFileBytes = 16u << 20;

/// Parses text; nullopt on failure, with error saying why and where ("objects[2].children[0]:
/// nested more than 100 levels deep", "not valid JSON: ...").
std::optional<nlohmann::json> ParseJson(std::string_view text, std::string& error);

/// ReadFileCapped with the JSON cap, then ParseJson.
std::optional<nlohmann::json> ReadJsonFile(const std::string& path, std::string& error);

/// The member of an object by reference, or null when the value is not an object or has no
/// such key (reading `j.value(key, default)` would copy the whole member).
const nlohmann::json* JsonMember(const nlohmann::json& object, std::string_view key);

/// A member that is text when present: absent leaves out as it is; false when it is there but
/// not text.
bool ReadJsonText(const nlohmann::json& object, std::string_view key, std::string& out);
