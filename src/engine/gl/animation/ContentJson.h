#pragma once
// Content files read once per process: content/<folder>/<name>.json parsed into a shared,
// read-only object that every user of that name gets. A missing or broken file is logged with
// its path and yields nullptr (and is tried again on the next request).
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include <fmt/format.h>

#include "engine/core/JsonReader.h"
#include "platform/Assets.h"
#include "platform/FieldCodec.h"
#include "platform/Log.h"

/// parse(text, name, error) returns the object or nullptr with a reason in error. kind names
/// the log lines ("animation"), what the thing ("clip").
template <typename T, typename Parse>
std::shared_ptr<const T> LoadContentJson(std::string_view folder, std::string_view name,
                                         const char* kind, const char* what, Parse parse) {
    static std::map<std::string, std::shared_ptr<const T>> loaded;
    std::string path = Assets::ContentPath(std::string(folder) + "/" + std::string(name) + ".json");
    if (auto it = loaded.find(path); it != loaded.end()) return it->second;
    std::string error;
    auto text = ReadFileCapped(path, kMaxJsonFileBytes, error);
    if (!text) {
        Log::Error("{}: no {} \"{}\" ({} {})", kind, what, name, path, error);
        return nullptr;
    }
    std::shared_ptr<const T> object = parse(*text, std::string(name), error);
    if (!object) {
        Log::Error("{}: {}: {}", kind, path, error);
        return nullptr;
    }
    loaded[path] = object;
    return object;
}

/// A scene field naming one of those files: null or "" is none; a name whose file cannot be
/// loaded fails the field. object is the asset's member that holds the loaded file.
template <typename Asset, typename T>
bool ReadContentName(Asset& out, std::shared_ptr<const T> Asset::*object, const FieldReader& in,
                     std::string_view folder, std::shared_ptr<const T> (*load)(std::string_view)) {
    if (in.IsNull()) {
        out = {};
        return true;
    }
    std::string name;
    if (!FieldCodec<std::string>::Read(name, in)) return false;
    if (name.empty()) {
        out = {};
        return true;
    }
    auto loaded = load(name);
    if (!loaded) {
        in.Fail(fmt::format("{} \"{}\" cannot be read from content/{}/{}.json",
                            FieldCodec<Asset>::kTypeName, name, folder, name));
        return false;
    }
    out.name = std::move(name);
    out.*object = std::move(loaded);
    return true;
}
