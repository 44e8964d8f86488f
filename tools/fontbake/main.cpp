// tincan_fontbake OUTPUT_DIR: bakes every font text may use into OUTPUT_DIR/fonts/<name>.sdf, so
// the game loads its atlases instead of rasterising them while it starts.
#include <cstdio>
#include <filesystem>
#include <string>
#include <system_error>

#include "engine/gl/text/FontLibrary.h"
#include "engine/gl/text/SdfFontAtlas.h"

namespace fs = std::filesystem;

int main(int argc, char** argv) {
    if (argc != 2 || std::string(argv[1]).empty()) {
        std::fprintf(stderr, "usage: tincan_fontbake OUTPUT_DIR\n");
        return 2;
    }
    const fs::path dir = fs::path(argv[1]) / "fonts";
    std::error_code ec;
    fs::create_directories(dir, ec);
    if (ec) {
        std::fprintf(stderr, "tincan_fontbake: error: cannot create %s: %s\n", dir.string().c_str(),
                     ec.message().c_str());
        return 1;
    }
    for (const char* name : {"DejaVuSans", "DejaVuSans-Bold"}) {
        auto atlas = SdfFontAtlas::Bake(FontLibrary::PathOf(name));
        std::string error;
        if (!atlas) error = std::string("cannot bake ") + name;
        if (!atlas || !atlas->Save((dir / (std::string(name) + ".sdf")).string(), error)) {
            std::fprintf(stderr, "tincan_fontbake: error: %s\n", error.c_str());
            return 1;
        }
    }
    return 0;
}
