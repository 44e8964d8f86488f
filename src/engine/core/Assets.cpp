/*
 * Keeps the content and generated directories in one function-local static and joins relative
 * paths onto them with a slash. SetDirs replaces both together; before it runs both are empty, so
 * a path starts with "/".
 */
#include "platform/Assets.h"

namespace {
struct Dirs {
    std::string content;
    std::string generated;
};
Dirs& TheDirs() {
    static Dirs d;
    return d;
}
}  // namespace

const std::string& Assets::ContentDir() {
    return TheDirs().content;
}
const std::string& Assets::GeneratedDir() {
    return TheDirs().generated;
}
std::string Assets::ContentPath(std::string_view relative) {
    return TheDirs().content + "/" + std::string(relative);
}
std::string Assets::GeneratedPath(std::string_view relative) {
    return TheDirs().generated + "/" + std::string(relative);
}
void Assets::SetDirs(std::string contentDir, std::string generatedDir) {
    TheDirs() = Dirs{std::move(contentDir), std::move(generatedDir)};
}
