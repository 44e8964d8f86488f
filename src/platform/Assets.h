#pragma once
// Where the game's files are: content/ (scenes, prefabs, config, web) and the generated assets.
#include <string>
#include <string_view>

class Assets {
public:
    static const std::string& ContentDir();
    static const std::string& GeneratedDir();
    /// Path of a file under content/, e.g. ContentPath("config/ads.json").
    static std::string ContentPath(std::string_view relative);
    /// Path of a generated asset, e.g. GeneratedPath("sounds/click.wav").
    static std::string GeneratedPath(std::string_view relative);
    static void SetDirs(std::string contentDir, std::string generatedDir);
};
