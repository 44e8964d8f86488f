#pragma once
// Scratch folders for tests: in the system's temp folder, named with the process id so the test
// processes ctest runs side by side keep apart, and empty when handed out.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

inline std::filesystem::path FreshTempDir(const std::string& name) {
    auto dir = std::filesystem::temp_directory_path() / (name + "-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    return dir;
}

/// One named after the running test as well, for fixtures whose every test wants its own.
inline std::filesystem::path FreshTestDir(const std::string& prefix) {
    return FreshTempDir(prefix + "-" +
                        ::testing::UnitTest::GetInstance()->current_test_info()->name());
}
