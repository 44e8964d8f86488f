#pragma once
// A content folder like the shipped one, with some scene files broken: the way a damaged
// install or a bad edit of a level looks to the game. The other folders and scenes are links
// to the shipped ones, so nothing is copied.
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

/// Makes dir/content and returns it; each scene named in broken holds text that is not JSON, and
/// each named in missing has no file.
inline std::filesystem::path ContentWithBrokenScenes(const std::filesystem::path& dir,
                                                     const std::vector<std::string>& broken,
                                                     const std::vector<std::string>& missing = {}) {
    namespace fs = std::filesystem;
    const fs::path shipped = TINCAN_CONTENT_DIR;
    const fs::path content = dir / "content";
    fs::remove_all(content);
    fs::create_directories(content / "scenes");
    for (const auto& entry : fs::directory_iterator(shipped))
        if (entry.path().filename() != "scenes")
            fs::create_directory_symlink(entry.path(), content / entry.path().filename());
    for (const auto& entry : fs::directory_iterator(shipped / "scenes")) {
        const std::string name = entry.path().stem().string();
        const fs::path to = content / "scenes" / entry.path().filename();
        if (std::find(missing.begin(), missing.end(), name) != missing.end()) continue;
        if (std::find(broken.begin(), broken.end(), name) == broken.end())
            fs::create_symlink(entry.path(), to);
        else
            std::ofstream(to) << "{\"objects\": [";
    }
    return content;
}
