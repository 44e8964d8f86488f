#pragma once
// Content files read once per process: content/<folder>/<name>.json parsed into a shared,
// read-only object that every user of that name gets. A missing or broken file is logged with
// its path and yields nullptr (and is tried again on the next request).
#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <string_view>

#include "platform/Assets.h"
#include "platform/Log.h"

/// parse(text, name, error) returns the object or nullptr with a reason in error. kind names
/// the log lines ("animation"), what the thing ("clip").
template <typename T, typename Parse>
std::shared_ptr<const T> LoadContentJson(std::string_view folder, std::string_view name,
                                         const char* kind, const char* what, Parse parse) {
    static std::map<std::string, std::shared_ptr<const T>> loaded;
    std::string path = Assets::ContentPath(std::string(folder) + "/" + std::string(name) + ".json");
    if (auto it = loaded.find(path); it != loaded.end()) return it->second;
    std::ifstream in(path);
    if (!in) {
        Log::Error("{}: no {} \"{}\" ({})", kind, what, name, path);
        return nullptr;
    }
    std::stringstream text;
    text << in.rdbuf();
    std::string error;
    std::shared_ptr<const T> object = parse(text.str(), std::string(name), error);
    if (!object) {
        Log::Error("{}: {}: {}", kind, path, error);
        return nullptr;
    }
    loaded[path] = object;
    return object;
}
