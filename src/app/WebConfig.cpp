#include "app/WebConfig.h"

#include <fstream>
#include <nlohmann/json.hpp>

#include "consent/WebLinks.h"
#include "platform/Log.h"

namespace {
// A key that is missing or not a text keeps the built-in value; the log line names the key so
// whoever edits the file sees which one.
void ReadText(const nlohmann::json& doc, const std::string& path, const char* key,
              std::string& value) {
    const auto it = doc.find(key);
    if (it != doc.end() && it->is_string())
        value = it->get<std::string>();
    else
        Log::Error("Web configuration {} has no \"{}\" text; using \"{}\"", path, key, value);
}
}  // namespace

void LoadWebConfig(const std::string& path, const std::string& commandLineBase) {
    WebLinks::ResetStatics();
    if (std::ifstream in(path); in) {
        const auto doc = nlohmann::json::parse(in, nullptr, false);
        if (doc.is_object()) {
            std::string base = WebLinks::Base();
            ReadText(doc, path, "webBase", base);
            WebLinks::SetBase(base);
            ReadText(doc, path, "appId", WebLinks::appId);
            ReadText(doc, path, "storePage", WebLinks::storePage);
            ReadText(doc, path, "clientToken", WebLinks::clientToken);
        } else {
            Log::Error("Web configuration {} is not a JSON object; using {}", path,
                       WebLinks::Base());
        }
    } else {
        Log::Warning("Web configuration {} is missing; using {}", path, WebLinks::Base());
    }
    if (!commandLineBase.empty()) WebLinks::SetBase(commandLineBase);
}
