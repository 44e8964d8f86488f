/*
 * Maps scene and prefab names to the files found under the content folder, and builds prefab
 * templates on demand. Scan fills the two name maps, which the lookups then read. Template takes a
 * finished object from the current world if there is one, and otherwise builds it from text given
 * to AddPrefabText or, failing that, from the scanned file. Finished templates are held by the
 * world and not by the library, so another world builds its own.
 */
#include "engine/core/SceneLibrary.h"

#include <filesystem>

#include "engine/core/JsonReader.h"
#include "engine/core/SceneLoader.h"
#include "engine/core/WorldState.h"
#include "platform/Log.h"

namespace fs = std::filesystem;

SceneLibrary& SceneLibrary::Get() {
    static SceneLibrary lib;
    return lib;
}

void SceneLibrary::Scan(const std::string& contentDir) {
    scenes_.clear();
    prefabs_.clear();
    std::error_code ec;
    auto scan = [&](const fs::path& dir, auto& into) {
        if (!fs::is_directory(dir, ec)) return;
        for (auto it = fs::recursive_directory_iterator(dir, ec);
             it != fs::recursive_directory_iterator(); it.increment(ec)) {
            if (ec) break;
            // The name is the file's stem without its subfolder, so scenes/a/x.json and
            // scenes/b/x.json both become x and the one visited later wins.
            if (it->is_regular_file(ec) && it->path().extension() == ".json")
                into[it->path().stem().string()] = it->path().string();
        }
    };
    scan(fs::path(contentDir) / "scenes", scenes_);
    scan(fs::path(contentDir) / "prefabs", prefabs_);
    if (scenes_.empty()) Log::Warning("No scene files under {}/scenes", contentDir);
}

bool SceneLibrary::HasScene(std::string_view name) const {
    return scenes_.count(name) > 0;
}

std::vector<std::string> SceneLibrary::SceneNames() const {
    std::vector<std::string> out;
    for (auto& [n, p] : scenes_) out.push_back(n);
    return out;
}

std::optional<std::string> SceneLibrary::ScenePath(std::string_view name) const {
    auto it = scenes_.find(name);
    if (it == scenes_.end()) return std::nullopt;
    return it->second;
}

std::optional<std::string> SceneLibrary::PrefabPath(std::string_view name) const {
    auto it = prefabs_.find(name);
    if (it == prefabs_.end()) return std::nullopt;
    return it->second;
}

const GameObject* SceneLibrary::Template(std::string_view prefabName) {
    WorldState& w = *WorldState::Current();
    std::string name(prefabName);
    // A null entry counts as not built and falls through to a new build.
    if (auto it = w.templates().find(name); it != w.templates().end() && it->second)
        return it->second;
    if (loading_.count(name)) {
        Log::Error("Prefab {} contains itself", name);
        return nullptr;
    }
    std::string label, text;
    if (auto t = prefabTexts_.find(name); t != prefabTexts_.end()) {
        label = name + " (prefab)";
        text = t->second;
    } else if (auto p = prefabs_.find(name); p != prefabs_.end()) {
        label = p->second;
        std::string why;
        auto read = ReadFileCapped(p->second, kMaxJsonFileBytes, why);
        if (!read) {
            Log::Error("Prefab file {} {}", p->second, why);
            return nullptr;
        }
        text = std::move(*read);
    } else {
        Log::Error("Unknown prefab {}", name);
        return nullptr;
    }
    // While the name is in this set, a nested request for it gets null, so a prefab A that holds B
    // that holds A ends with an error instead of endless recursion.
    loading_.insert(name);
    GameObject* tpl = SceneLoader::BuildTemplate(text, label, name);
    // Taken out even when the build failed; otherwise the next request would be reported as a
    // prefab containing itself.
    loading_.erase(name);
    // Only a successful build is remembered, so a failed one is tried again on the next request.
    if (tpl) w.templates()[name] = tpl;
    return tpl;
}

void SceneLibrary::AddPrefabText(std::string name, std::string json) {
    if (auto* w = WorldState::Current()) {
        auto it = w->templates().find(name);
        if (it != w->templates().end()) {
            // The template built from the earlier text has to go, or Template would keep returning
            // it and never read the new text.
            if (it->second) w->DestroyNow(*it->second);
            w->templates().erase(it);
        }
    }
    prefabTexts_[std::move(name)] = std::move(json);
}

// Leaves the scanned names in place, so files can still be found without another Scan. Templates
// already built stay with their world.
void SceneLibrary::Clear() {
    prefabTexts_.clear();
    loading_.clear();
}
