#include "engine/gl/text/FontLibrary.h"

#include <filesystem>
#include <map>
#include <memory>
#include <set>

#include "engine/gl/text/SdfFontAtlas.h"
#include "platform/Assets.h"
#include "platform/Log.h"

namespace {
// Debian's fonts-dejavu-core puts the faces here; the game ships no font files of its own.
constexpr const char* kFontDir = "/usr/share/fonts/truetype/dejavu/";

// Baked atlases outlive scenes and engines: a bake costs a noticeable fraction of a second.
std::map<std::string, std::unique_ptr<SdfFontAtlas>, std::less<>>& Baked() {
    static std::map<std::string, std::unique_ptr<SdfFontAtlas>, std::less<>> baked;
    return baked;
}
// The build bakes each font into the generated assets; baking here is the fallback for a missing
// or damaged file, and costs tens of milliseconds at the first text drawn.
std::unique_ptr<SdfFontAtlas> LoadOrBake(std::string_view name) {
    const std::string path = FontLibrary::BakedPath(name);
    if (std::filesystem::exists(path)) {
        std::string error;
        if (auto atlas = SdfFontAtlas::Load(path, error)) return atlas;
        Log::Error("font: {}; baking \"{}\" from its TrueType file instead", error, name);
    }
    return SdfFontAtlas::Bake(FontLibrary::PathOf(name));
}
}  // namespace

std::string FontLibrary::BakedPath(std::string_view name) {
    return Assets::GeneratedPath("fonts/" + std::string(name) + ".sdf");
}

bool FontLibrary::Exists(std::string_view name) {
    return name == "DejaVuSans" || name == "DejaVuSans-Bold";
}

std::string FontLibrary::PathOf(std::string_view name) {
    if (!Exists(name)) return {};
    return std::string(kFontDir) + std::string(name) + ".ttf";
}

const SdfFontAtlas* FontLibrary::Get(std::string_view name) {
    if (!Exists(name)) {
        static std::set<std::string, std::less<>> reported;
        if (reported.emplace(name).second)
            Log::Error("font: unknown font \"{}\", using {}", name, kDefaultFont);
        name = kDefaultFont;
    }
    auto& baked = Baked();
    auto it = baked.find(name);
    if (it == baked.end()) it = baked.emplace(std::string(name), LoadOrBake(name)).first;
    if (it->second) return it->second.get();
    return name == kDefaultFont ? nullptr : Get(kDefaultFont);
}
