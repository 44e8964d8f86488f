#pragma once
// The scene and prefab files under content/: which names exist, and templates by name.
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

class GameObject;

class SceneLibrary {
public:
    static SceneLibrary& Get();
    /// Scans contentDir/scenes and contentDir/prefabs (recursively) for *.json files.
    void Scan(const std::string& contentDir);
    bool HasScene(std::string_view name) const;
    std::vector<std::string> SceneNames() const;
    std::optional<std::string> ScenePath(std::string_view name) const;
    std::optional<std::string> PrefabPath(std::string_view name) const;
    /// The template of a prefab, loaded on first use; nullptr and a log line when unknown or
    /// broken.
    const GameObject* Template(std::string_view prefabName);
    /// Registers a prefab from text (tests); replaces any loaded template of that name.
    void AddPrefabText(std::string name, std::string json);
    void Clear();

private:
    std::map<std::string, std::string, std::less<>> scenes_;   // name -> path
    std::map<std::string, std::string, std::less<>> prefabs_;  // name -> path
    std::map<std::string, std::string, std::less<>> prefabTexts_;
    std::set<std::string, std::less<>> loading_;  // prefabs being loaded, to catch cycles
};
