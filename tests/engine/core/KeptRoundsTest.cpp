// The player's best rounds beside the store: kept whole and read back as kept, dropped when
// another game version made them, left alone (and not offered) for another seed, and refused,
// in one line naming the file, when the file is damaged or not ours, with nothing else lost.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "engine/core/KeptRoundFolder.h"
#include "platform/KeptRounds.h"
#include "support/EngineTest.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"

namespace fs = std::filesystem;

namespace {
// Leaves game and seed unset, because Keep fills them in. The two equal frames fold into one run,
// so the tape holds {1/60, 2} and {1/30, 1}. Events name frames from 1 and come in frame order, as
// the reader demands.
KeptRound Sample(int level) {
    KeptRound r;
    r.level = level;
    r.screenWidth = 540;
    r.screenHeight = 960;
    r.stars = 3;
    r.points = 7;
    r.tape.AddFrame(1.0 / 60.0);
    r.tape.AddFrame(1.0 / 60.0);
    r.tape.AddFrame(1.0 / 30.0);
    r.tape.events = {{TapeEvent::Kind::Down, 1, {270, 192}},
                     {TapeEvent::Kind::Move, 2, {280.25f, 300.5f}},
                     {TapeEvent::Kind::Up, 3, {290.125f, 410.0625f}}};
    return r;
}

// A file that cannot be opened reads as an empty string, not as an error.
std::string Read(const fs::path& p) {
    std::ifstream in(p);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}
}  // namespace

class KeptRoundsTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        folder = FreshTestDir("tincan-kept");
        SetKeptRoundFolder(folder.string());
    }
    // Undoes SetUp in reverse: the setting stops naming the directory before the directory is
    // deleted, and the engine goes last.
    void TearDown() override {
        SetKeptRoundFolder("");
        fs::remove_all(folder);
        EngineTest::TearDown();
    }
    // Must match the name the store gives its files, level-12.json for level 12, since the tests
    // edit and compare those files directly.
    fs::path File(int level) const { return folder / ("level-" + std::to_string(level) + ".json"); }
    fs::path folder;
};

TEST_F(KeptRoundsTest, AKeptRoundReadsBackAsKept) {
    ASSERT_TRUE(KeptRounds::Keep(Sample(12)));
    std::optional<KeptRound> r = KeptRounds::Find(12);
    ASSERT_TRUE(r.has_value());
    EXPECT_EQ(r->game, KeptRounds::GameVersion());
    EXPECT_EQ(r->seed, engine->config().seed);
    EXPECT_EQ(r->screenWidth, 540);
    EXPECT_EQ(r->stars, 3);
    EXPECT_EQ(r->points, 7);
    // the frames' lengths and the positions come back to the bit
    ASSERT_EQ(r->tape.frames.size(), 2u);
    // Compared exactly, so the file has to carry enough digits to restore the same double. The
    // fractions in the positions, such as 0.0625, are exact in binary and allow the same strict
    // check.
    EXPECT_EQ(r->tape.frames[0].seconds, 1.0 / 60.0);
    EXPECT_EQ(r->tape.frames[0].count, 2);
    EXPECT_EQ(r->tape.FrameSeconds(3), 1.0 / 30.0);
    ASSERT_EQ(r->tape.events.size(), 3u);
    EXPECT_EQ(r->tape.events[2].kind, TapeEvent::Kind::Up);
    EXPECT_EQ(r->tape.events[2].frame, 3);
    EXPECT_EQ(r->tape.events[1].position, Vector2(280.25f, 300.5f));
    EXPECT_EQ(r->tape.events[2].position, Vector2(290.125f, 410.0625f));
    // small: a round is a few hundred bytes
    EXPECT_LT(fs::file_size(File(12)), 600u);
    EXPECT_FALSE(KeptRounds::Find(13).has_value());
    // a better round takes its place
    KeptRound better = Sample(12);
    better.points = 9;
    // Keeping a second round for level 12 replaces the first, so Find now gives 9 points where it
    // gave 7.
    ASSERT_TRUE(KeptRounds::Keep(better));
    EXPECT_EQ(KeptRounds::Find(12)->points, 9);
}

TEST_F(KeptRoundsTest, ARoundOfAnotherVersionIsDroppedOfAnotherSeedKept) {
    ASSERT_TRUE(KeptRounds::Keep(Sample(3)));
    std::string text = Read(File(3));
    // The quotes belong to the search text, so the whole JSON string is swapped and the file stays
    // valid apart from its version.
    std::string version = "\"" + KeptRounds::GameVersion() + "\"";
    std::string old = text;
    old.replace(old.find(version), version.size(), "\"Tin Can Alley 0.0\"");
    std::ofstream(File(3)) << old;
    // Made after the file is altered, so the one line counted is the one Find writes when it drops
    // the round.
    LogCapture log;
    EXPECT_FALSE(KeptRounds::Find(3).has_value());
    EXPECT_FALSE(fs::exists(File(3))) << "dropped";
    EXPECT_EQ(log.lines.size(), 1u);

    ASSERT_TRUE(KeptRounds::Keep(Sample(4)));
    std::string other = Read(File(4));
    std::string seed = "\"seed\":" + std::to_string(engine->config().seed);
    other.replace(other.find(seed), seed.size(), "\"seed\":424242");
    std::ofstream(File(4)) << other;
    // The capture was already open during Keep, so it is emptied here to count only what Find
    // logs.
    log.lines.clear();
    EXPECT_FALSE(KeptRounds::Find(4).has_value());
    EXPECT_TRUE(fs::exists(File(4))) << "another seed's round stays for that seed";
    EXPECT_EQ(log.lines.size(), 1u);
}

TEST_F(KeptRoundsTest, ADamagedOrHostileFileIsRefusedInOneLineAndNothingElseIsLost) {
    ASSERT_TRUE(KeptRounds::Keep(Sample(1)));
    std::string good = Read(File(1));
    ASSERT_TRUE(KeptRounds::Keep(Sample(2)));
    const std::string other = Read(File(2));
    // Gives the good file with one spot changed, so each such case breaks a single rule. If the
    // spot is not found the check fails aloud; otherwise the unchanged file would be tested under
    // the wrong label. Only the first match is replaced, and the search text must follow the
    // writer's compact spacing, with no blank after a colon or comma.
    auto with = [&](const std::string& from, const std::string& to) {
        std::string s = good;
        std::size_t at = s.find(from);
        EXPECT_NE(at, std::string::npos) << from;
        if (at != std::string::npos) s.replace(at, from.size(), to);
        return s;
    };
    struct Case {
        const char* what;
        std::string text;
    };
    // The edits lean on Sample's numbers. ",1]]" closes the last frame run, whose count is 1, and
    // 0.03333333333333333 is that run's length, 1/30 s. Moving the "up" event to frame 1 puts it
    // behind the "move" at frame 2, and frame 999 lies past the tape's three frames.
    const Case cases[] = {
        {"empty", ""},
        {"cut short", good.substr(0, good.size() / 2)},
        {"not an object", "[1, 2, 3]"},
        {"nested past the limit", std::string(500, '[') + std::string(500, ']')},
        {"larger than any round", "{\"pad\": \"" + std::string(300000, 'x') + "\"}"},
        {"another format", with("\"format\":1", "\"format\":2")},
        {"another level's", with("\"level\":1", "\"level\":7")},
        {"a frame run of no frames", with(",1]]", ",0]]")},
        {"a frame of an hour", with("0.03333333333333333", "3600.0")},
        {"an event before frame 1", with("[[1,\"down\"", "[[0,\"down\"")},
        {"events out of order", with("[3,\"up\"", "[1,\"up\"")},
        {"an event past the frames", with("[3,\"up\"", "[999,\"up\"")},
        {"a kind the pointer has not", with("\"move\"", "\"jump\"")},
        {"an event off any screen", with("290.125", "1e30")},
        {"stars past three", with("\"stars\":3", "\"stars\":4")},
        {"a screen of no size", with("[540,960]", "[0,960]")},
        {"a seed of words", with("\"seed\":1", "\"seed\":\"one\"")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::ofstream(File(1), std::ios::trunc) << c.text;
        LogCapture log;
        EXPECT_FALSE(KeptRounds::Find(1).has_value());
        // An ASSERT and not an EXPECT, because the next line indexes the first entry.
        ASSERT_EQ(log.lines.size(), 1u);
        EXPECT_NE(log.lines[0].find(File(1).string()), std::string::npos) << log.lines[0];
        // the file is left as it was, and the other level's round is untouched
        EXPECT_EQ(Read(File(1)), c.text);
        EXPECT_EQ(Read(File(2)), other);
        EXPECT_TRUE(KeptRounds::Find(2).has_value());
    }
}

TEST_F(KeptRoundsTest, AFolderThatCannotBeWrittenKeepsNothingAndSaysSo) {
    // A plain file stands where the folder should be, so nothing can be created beneath it
    // whatever rights the test runs with. It lies inside the test's own directory, so TearDown
    // still removes it.
    fs::path blocked = folder / "blocked";
    std::ofstream(blocked) << "a file where the folder would be";
    SetKeptRoundFolder(blocked.string());
    LogCapture log;
    EXPECT_FALSE(KeptRounds::Keep(Sample(5)));
    // Counted before Find is called, so the one line is Keep's own.
    EXPECT_EQ(log.lines.size(), 1u);
    EXPECT_FALSE(KeptRounds::Find(5).has_value());
}
