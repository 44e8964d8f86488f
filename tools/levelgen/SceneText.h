#pragma once
// Writes a scene as the hand-made level files are laid out: one line per object, children of
// an object one level deeper, numbers with at most four decimals. The same scene always gives
// the same bytes, so regenerating the levels shows up in a diff only where a layout changed.
#include <string>

#include <nlohmann/json.hpp>

using Json = nlohmann::ordered_json;

/// The text of a scene file whose root list is `objects`.
std::string SceneText(const Json& objects);
/// The text of a prefab file: one object tree.
std::string PrefabText(const Json& root);
/// One value on a single line ({"a": 1, "b": [0, 1.5]}).
std::string InlineText(const Json& value);
