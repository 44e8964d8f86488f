// The generated levels in content/ are exactly what the level generator writes today: a layout
// changed in the table but not regenerated, or a generated file edited by hand, fails here.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace fs = std::filesystem;

namespace {
std::string Read(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}
}  // namespace

TEST(LevelGenTest, RegeneratingReproducesTheCheckedInFiles) {
    fs::path out = fs::temp_directory_path() / ("tincan-levelgen-" + std::to_string(getpid()));
    fs::remove_all(out);
    std::string command = std::string(TINCAN_LEVELGEN_EXE) + " " + out.string();
    ASSERT_EQ(std::system(command.c_str()), 0) << command;

    int files = 0;
    for (const char* folder : {"scenes", "prefabs"}) {
        for (const auto& entry : fs::directory_iterator(out / folder)) {
            ++files;
            fs::path shipped = fs::path(TINCAN_CONTENT_DIR) / folder / entry.path().filename();
            SCOPED_TRACE(shipped.string());
            ASSERT_TRUE(fs::exists(shipped)) << "generated but not checked in";
            EXPECT_EQ(Read(entry.path()), Read(shipped))
                << "regenerate with tincan_levelgen content";
        }
    }
    // levels 11 to 76 and the stalls of their seven groups
    EXPECT_EQ(files, 66 + 7);
    fs::remove_all(out);
}

TEST(LevelGenTest, ABadOutputFolderIsAnErrorNotASilentSuccess) {
    fs::path file =
        fs::temp_directory_path() / ("tincan-levelgen-file-" + std::to_string(getpid()));
    std::ofstream(file) << "not a folder";
    std::string command = std::string(TINCAN_LEVELGEN_EXE) + " " + file.string() + " 2>/dev/null";
    int status = std::system(command.c_str());
    EXPECT_NE(status, 0);
    fs::remove(file);
    EXPECT_NE(std::system((std::string(TINCAN_LEVELGEN_EXE) + " 2>/dev/null").c_str()), 0);
}
