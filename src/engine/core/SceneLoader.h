#pragma once
// Builds objects from scene and prefab files. Everything is validated: an unknown component
// kind or field, a value of the wrong type or a dangling reference is an error that names the
// file, the object path and the field, and nothing of the broken file is kept.
#include <string>
#include <string_view>
#include <vector>

class GameObject;

class SceneLoader {
public:
    struct Result {
        bool ok = false;
        std::vector<GameObject*> roots;  // built but not yet in the scene
        std::vector<std::string> errors;
    };
    /// Builds a scene's objects out of the scene; the caller adopts or discards them.
    static Result BuildScene(std::string_view json, const std::string& fileLabel);
    /// Builds a prefab's template tree (never part of a scene); nullptr after logging errors.
    static GameObject* BuildTemplate(std::string_view json, const std::string& fileLabel,
                                     const std::string& prefabName);
};
