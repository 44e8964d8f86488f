#pragma once
// The round scenes the game ships (every "level-N" and the casual mode), listed when the test
// runs, so a newly added level is covered without touching the tests.
#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

inline std::vector<std::string> ShippedRoundScenes() {
    namespace fs = std::filesystem;
    std::vector<std::string> names;
    for (auto& entry : fs::directory_iterator(fs::path(TINCAN_CONTENT_DIR) / "scenes")) {
        std::string stem = entry.path().stem().string();
        if (entry.path().extension() == ".json" &&
            (stem.rfind("level-", 0) == 0 || stem == "casualMode"))
            names.push_back(stem);
    }
    std::sort(names.begin(), names.end());
    return names;
}
