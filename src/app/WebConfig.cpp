/*
 * Fills the shared WebLinks values in layers, each over the last: a reset, then the JSON file's
 * texts, then a base from the command line. Problems with the file are logged and loading carries
 * on with the values already there.
 */
#include "app/WebConfig.h"

#include <filesystem>
#include <optional>

#include "consent/WebLinks.h"
#include "engine/core/JsonReader.h"
#include "platform/Log.h"

namespace {
// A key that is missing or not a text keeps the built-in value; the log line names the key so
// whoever edits the file sees which one.
void ReadText(const nlohmann::json& doc, const std::string& path, const char* key,
              std::string& value) {
    const auto it = doc.find(key);
    // An empty text still counts as a text and replaces the value.
    if (it != doc.end() && it->is_string())
        value = it->get<std::string>();
    else
        Log::Error("Web configuration {} has no \"{}\" text; using \"{}\"", path, key, value);
}
}  // namespace

void LoadWebConfig(const std::string& path, const std::string& commandLineBase) {
    WebLinks::ResetStatics();
    std::error_code ec;
    std::string why;
    // With `ec` a failed check doesn't throw; it returns false and is logged as missing.
    if (!std::filesystem::exists(path, ec)) {
        Log::Warning("Web configuration {} is missing; using {}", path, WebLinks::Base());
    } else if (auto text = ReadFileCapped(path, kMaxJsonFileBytes, why)) {
        ReadWebConfig(*text, path);
    } else {
        Log::Error("Web configuration {} {}; using {}", path, why, WebLinks::Base());
    }
    // Must come after the file is read, or the file's webBase would replace it.
    if (!commandLineBase.empty()) WebLinks::SetBase(commandLineBase);
}

void ReadWebConfig(std::string_view text, const std::string& path) {
    std::string why;
    const std::optional<nlohmann::json> doc = ParseJson(text, why);
    // Valid JSON such as `[1]` is refused here too, before any value changes.
    if (!doc || !doc->is_object()) {
        Log::Error("Web configuration {}: {}; using {}", path, doc ? "not a JSON object" : why,
                   WebLinks::Base());
        return;
    }
    // Goes through a copy because the base is set by SetBase; without the key, the same base is
    // set again.
    std::string base = WebLinks::Base();
    ReadText(*doc, path, "webBase", base);
    WebLinks::SetBase(base);
    ReadText(*doc, path, "appId", WebLinks::appId);
    ReadText(*doc, path, "storePage", WebLinks::storePage);
    ReadText(*doc, path, "clientToken", WebLinks::clientToken);
}
