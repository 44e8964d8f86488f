// The one JSON reader: the nesting limit holds at its edge, and files are read up to a size cap
// whatever they are (a folder, a device that never ends, a file just over the cap).
#include "engine/core/JsonReader.h"

#include <gtest/gtest.h>

#include <fstream>

#include "support/TempDir.h"

namespace {
// Nested(2) is "[[]]": balanced brackets around nothing, so depth is the only ground for refusing
// it.
std::string Nested(int levels) {
    return std::string(static_cast<std::size_t>(levels), '[') +
           std::string(static_cast<std::size_t>(levels), ']');
}
}  // namespace

TEST(JsonReader, NestingIsRefusedPastAHundredLevelsWhileParsing) {
    std::string error;
    EXPECT_TRUE(ParseJson(Nested(100), error).has_value()) << error;
    EXPECT_FALSE(ParseJson(Nested(101), error).has_value());
    EXPECT_EQ(error.substr(0, 3), "[0]");
    EXPECT_NE(error.find("nested more than 100 levels deep"), std::string::npos) << error;

    // Well formed but 200000 levels deep, so a parser that recursed to the bottom before checking
    // could run out of stack. The error must start with the path to the spot: member a, index 1,
    // member b, then the first element of each array.
    const std::string deepMember = R"({"a": [1, {"b": )" + Nested(200000) + "}]}";
    EXPECT_FALSE(ParseJson(deepMember, error).has_value());
    EXPECT_EQ(error.substr(0, 11), "a[1].b[0][0") << error;

    EXPECT_FALSE(ParseJson("{\"a\": ", error).has_value());
    EXPECT_EQ(error.substr(0, 15), "not valid JSON:") << error;
    // Correct as JSON grammar, but 1e400 is beyond a double's largest value, about 1.8e308, so it
    // is refused at its own element.
    EXPECT_FALSE(ParseJson(R"({"a": [1e400]})", error).has_value());
    EXPECT_EQ(error.substr(0, 5), "a[0]:") << error;
}

TEST(JsonReader, FilesAreReadUpToTheirCap) {
    const auto dir = FreshTestDir("json-reader");
    const std::string file = (dir / "eight.json").string();
    // Seven characters and a trailing space make 8 bytes, so a cap of 8 just fits and 7 is one
    // short. The temporary stream closes at the end of the statement, before the file is read.
    std::ofstream(file) << "[1,2,3] ";
    struct Case {
        std::string path;
        std::size_t cap;
        const char* error;  // nullptr: read whole
    };
    const Case cases[] = {
        {file, 8, nullptr},
        {file, 7, "is larger than 7 bytes"},
        {"/dev/zero", kMaxJsonFileBytes, "is larger than 16 MB"},
        {dir.string(), kMaxJsonFileBytes, "is a folder, not a file"},
        {(dir / "none.json").string(), kMaxJsonFileBytes, "cannot be opened"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        std::string error;
        auto text = ReadFileCapped(c.path, c.cap, error);
        if (!c.error) {
            ASSERT_TRUE(text.has_value()) << error;
            // The text comes back unparsed, trailing space included.
            EXPECT_EQ(*text, "[1,2,3] ");
        } else {
            EXPECT_FALSE(text.has_value());
            EXPECT_EQ(error, c.error);
        }
    }
    std::filesystem::remove_all(dir);
}
