#pragma once
// Where the game finds its content and generated assets when no folder is named on the command
// line. A build tree reads the folders it was built from; an installed copy carries its own beside
// the binary (bin/tincan next to share/tincan/{content,generated}), so it runs from any prefix.
#include <string>

struct AssetDirs {
    std::string content;
    std::string generated;
};

/// The installed folders when the running binary sits in an install tree, else the build tree's.
AssetDirs DefaultAssetDirs();
