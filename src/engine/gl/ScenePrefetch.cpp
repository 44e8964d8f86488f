/*
 * Scans scene and prefab files as plain text and collects the strings that match a texture file on
 * disk. TexturesNamedBy starts from the scene's path and appends prefabs to the same work list, so
 * prefabs named inside prefabs are followed too. The JSON structure is ignored: a key that equals
 * a texture name counts as well.
 */
#include "engine/gl/ScenePrefetch.h"

#include <filesystem>
#include <optional>
#include <set>

#include "engine/core/FileRead.h"
#include "engine/core/JsonReader.h"
#include "engine/core/SceneLibrary.h"
#include "platform/Assets.h"

namespace {
// The string literals of a JSON text (escapes kept as written: names carry none).
std::vector<std::string> Strings(const std::string& text) {
    std::vector<std::string> out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '"') continue;
        // A backslash takes the next character with it, so an escaped quote does not end the
        // literal.
        std::size_t end = i + 1;
        while (end < text.size() && text[end] != '"') end += text[end] == '\\' ? 2 : 1;
        if (end >= text.size()) break;
        out.emplace_back(text, i + 1, end - i - 1);
        i = end;
    }
    return out;
}
}  // namespace

std::vector<std::string> TexturesNamedBy(std::string_view sceneName) {
    std::vector<std::string> textures;
    std::optional<std::string> first = SceneLibrary::Get().ScenePath(sceneName);
    if (!first) return textures;
    std::vector<std::string> files{*first};
    std::set<std::string, std::less<>> seen, prefabs;
    std::error_code ec;
    // Goes by index because the body appends to files, which can invalidate iterators.
    for (std::size_t f = 0; f < files.size(); ++f) {
        std::string why;
        std::optional<std::string> text = ReadFileCapped(files[f], kMaxJsonFileBytes, why);
        if (!text) continue;
        for (std::string& s : Strings(*text)) {
            // The set spans all files, so prefabs that name each other cannot loop for ever.
            if (s.empty() || s.size() > 128 || !seen.insert(s).second) continue;
            if (std::optional<std::string> prefab = SceneLibrary::Get().PrefabPath(s);
                prefab && prefabs.insert(s).second)
                files.push_back(*prefab);
            // Comes after the prefab lookup because the string is moved away here; one name may be
            // both.
            if (std::filesystem::is_regular_file(Assets::GeneratedPath("textures/" + s + ".png"),
                                                 ec))
                textures.push_back(std::move(s));
        }
    }
    return textures;
}
