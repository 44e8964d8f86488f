// Writes the generated levels and the prefabs of their stalls:  tincan_levelgen CONTENT_DIR
// gives CONTENT_DIR/scenes/level-11.json .. level-76.json and CONTENT_DIR/prefabs/Stall*.json.
#include <cstdio>
#include <exception>
#include <filesystem>
#include <fstream>
#include <string>

#include "Campaign.h"

// Creates the two output folders, then writes the stall prefabs and after them the levels in
// rising order, stopping at the first failure. The exit code is 2 for a wrong argument count, 1
// for a failed write or an exception from the level table, and 0 otherwise.
int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s CONTENT_DIR\n", argv[0]);
        return 2;
    }
    std::filesystem::path dir = argv[1];
    std::error_code ec;
    std::filesystem::create_directories(dir / "scenes", ec);
    std::filesystem::create_directories(dir / "prefabs", ec);
    auto write = [](const std::filesystem::path& file, const std::string& text) {
        // Binary mode keeps line ends the same on every platform.
        std::ofstream out(file, std::ios::binary);
        out << text;
        if (!out) std::fprintf(stderr, "cannot write %s\n", file.string().c_str());
        return static_cast<bool>(out);
    };
    try {
        for (const Json& stall : CampaignStalls())
            if (!write(dir / "prefabs" / (stall["name"].get<std::string>() + ".json"),
                       PrefabText(stall)))
                return 1;
        // A level's text is built before its file is opened, so a level that throws leaves its old
        // file as it was.
        for (int n = kFirstGeneratedLevel; n <= kLastLevel; ++n)
            if (!write(dir / "scenes" / ("level-" + std::to_string(n) + ".json"),
                       SceneText(CampaignLevel(n))))
                return 1;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "level table: %s\n", e.what());
        return 1;
    }
    return 0;
}
