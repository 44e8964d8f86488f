#include "app/WebConfig.h"

#include <fstream>
#include <nlohmann/json.hpp>

#include "consent/WebLinks.h"
#include "platform/Log.h"

void LoadWebConfig(const std::string& path, const std::string& commandLineBase) {
    WebLinks::ResetStatics();
    if (std::ifstream in(path); in) {
        const auto doc = nlohmann::json::parse(in, nullptr, false);
        const auto base = doc.is_object() ? doc.find("webBase") : doc.end();
        if (doc.is_object() && base != doc.end() && base->is_string())
            WebLinks::SetBase(base->get<std::string>());
        if (doc.is_object() && doc.contains("storePage") && doc["storePage"].is_string())
            WebLinks::storePage = doc["storePage"].get<std::string>();
        if (doc.is_object() && doc.contains("clientToken") && doc["clientToken"].is_string())
            WebLinks::clientToken = doc["clientToken"].get<std::string>();
        if (doc.is_object() && doc.contains("appId") && doc["appId"].is_string())
            WebLinks::appId = doc["appId"].get<std::string>();
        else
            Log::Error("Web configuration {} has no \"webBase\" text; using {}", path,
                       WebLinks::Base());
    } else {
        Log::Warning("Web configuration {} is missing; using {}", path, WebLinks::Base());
    }
    if (!commandLineBase.empty()) WebLinks::SetBase(commandLineBase);
}
