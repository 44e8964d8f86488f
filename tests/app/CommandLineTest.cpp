// The built tincan program, run as a player or a script runs it: arguments, exit code and
// what it says.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "support/BrokenContent.h"

// Starts the built program as a child process for each case and judges it from outside, by its
// exit code, its merged output and the files it leaves. The fixture makes a scratch folder and
// sets the environment, RunTincan spawns the program there and waits for it, and the tests search
// the text that comes back. ErrorLines and PngSize turn that text and a written picture into
// values to compare. Runs within one test share the folder, so output.txt is overwritten by each
// run, and the default saved state carries over from one run to the next.
extern char** environ;

namespace {
namespace fs = std::filesystem;

// An exitCode of -1 also remains when the program could not be started, since RunTincan sets it
// only after a successful spawn. No test here expects -1, so either case fails the test that ran
// it.
struct ProgramRun {
    int exitCode = -1;   // -1: killed by a signal
    std::string output;  // stdout and stderr together
};

// Runs the program with a saved state of its own in dir, unless the arguments name one.
ProgramRun RunTincan(const std::vector<std::string>& args, const fs::path& dir) {
    fs::path outFile = dir / "output.txt";
    std::vector<std::string> all{TINCAN_EXE};
    // A case may test the option itself, as {"--data-dir", ""} does. Finding it in args keeps the
    // default out, so the program sees the option once, with the value under test.
    if (std::find(args.begin(), args.end(), "--data-dir") == args.end())
        all.insert(all.end(), {"--data-dir", (dir / "data").string()});
    all.insert(all.end(), args.begin(), args.end());
    // posix_spawn wants mutable char pointers ending in a null. They point into the strings of
    // all, so all must not change or go away before the spawn.
    std::vector<char*> argv;
    for (auto& a : all) argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The child's descriptor 1 is opened straight onto the file. O_TRUNC clears what the previous
    // run in this folder wrote, so no case can pass on an earlier case's text.
    posix_spawn_file_actions_addopen(&actions, 1, outFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                     0644);
    // This must follow the open: actions run in the order added, and the other way round stderr
    // would copy the test's own stdout. Sharing one open file also shares its write position, so
    // the two streams do not overwrite each other.
    posix_spawn_file_actions_adddup2(&actions, 1, 2);
    pid_t pid = 0;
    ProgramRun run;
    // posix_spawn returns an error number rather than -1, so only 0 means that there is a child to
    // wait for. Passing environ hands down the variables set in SetUp.
    if (posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ) == 0) {
        int status = 0;
        // Blocks until the child has ended, so the output is complete when it is read below.
        // Because it goes to a file and not a pipe, a talkative child cannot stall on a full
        // buffer while nobody reads.
        waitpid(pid, &status, 0);
        run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    posix_spawn_file_actions_destroy(&actions);
    std::ifstream in(outFile);
    std::stringstream text;
    text << in.rdbuf();
    run.output = text.str();
    return run;
}

// Lines that report a failure: ours ("tincan: ...") or the log's error lines.
int ErrorLines(const std::string& output) {
    // Only "tincan:" must open the line; the other two markers count anywhere in it. A line with
    // several markers still counts once. Complaints from the ALSA sound library count too, so a
    // run that should be quiet fails on them.
    std::istringstream in(output);
    int n = 0;
    for (std::string line; std::getline(in, line);)
        if (line.rfind("tincan:", 0) == 0 || line.find("[error]") != std::string::npos ||
            line.find("ALSA lib") != std::string::npos)
            ++n;
    return n;
}

// Width and height from a PNG's header.
std::pair<int, int> PngSize(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    unsigned char h[24] = {};
    in.read(reinterpret_cast<char*>(h), sizeof h);
    // PNG stores numbers with the high byte first. After the 8-byte signature and the 8 bytes of
    // chunk length and type, the width is at 16 and the height at 20: bytes 0, 0, 0, 160 give 160.
    // A missing file leaves h all zero and gives 0 by 0, which matches no expected size.
    auto be = [&](int at) {
        return (h[at] << 24) | (h[at + 1] << 16) | (h[at + 2] << 8) | h[at + 3];
    };
    return {be(16), be(20)};
}

class CommandLineTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The last argument 0 keeps a value the caller has already set, so the tests can be run on
        // another video or sound driver from the shell.
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        setenv("ALSOFT_DRIVERS", "null", 0);
        // The process id keeps test processes that run side by side out of each other's folders.
        dir = fs::temp_directory_path() / ("tincan_cli_" + std::to_string(::getpid()));
        fs::create_directories(dir);
        // The JSON is cut off on purpose. The temporary stream closes at the end of the statement,
        // so the file is complete before a run reads it.
        std::ofstream(dir / "broken-input.json") << "[{\"frame\": 1,";
    }
    void TearDown() override { fs::remove_all(dir); }
    std::string In(const char* name) const { return (dir / name).string(); }
    fs::path dir;
};

// In this table exit code 2 goes with arguments refused before a run, and 1 with a run whose input
// file is unusable or whose output cannot be written. The line need only be part of the output.
TEST_F(CommandLineTest, EachInvocationEndsWithItsExitCodeAndLine) {
    struct Case {
        std::vector<std::string> args;
        int exitCode;
        std::string line;
    };
    // Never created, so none + "/x.png" has a missing parent folder, while none + ".json" is a
    // missing file in a folder that exists.
    const std::string none = In("no-such-folder");
    const std::vector<Case> cases = {
        {{"--help"}, 0, "--screenshot"},
        {{"--no-such-option"}, 2, "not expected: --no-such-option"},
        {{"--frames", "-1"}, 2, "--frames: \"-1\" is not a whole number of 0 or more"},
        {{"--frames", "many"}, 2, "--frames: \"many\" is not a whole number"},
        {{"--at-frame", "0"}, 2, "--at-frame: \"0\" is not a whole number of 1 or more"},
        {{"--seconds", "-2"}, 2, "--seconds"},
        {{"--dpi", "0"}, 2, "--dpi"},
        {{"--headless", "--scene", "level-1", "--frames", "3"}, 0, "Scene level-1 loaded"},
        {{"--headless", "--scene", "level-1", "--seconds", "0.05"}, 0, "Scene level-1 loaded"},
        {{"--screen", "100000x100000", "--screenshot", In("big.png")}, 2, "at most 16384 pixels"},
        {{"--headless", "--screen", "1080x"}, 2, "is not WIDTHxHEIGHT"},
        {{"--headless", "--safe-area", "0,96,1080"}, 2, "is not x,y,width,height"},
        {{"--headless", "--screenshot", none + "/x.png"}, 2, "does not exist"},
        {{"--headless", "--trace", none + "/t.jsonl"}, 2, "does not exist"},
        {{"--headless", "--input", dir.string()}, 2, "is a folder"},
        {{"--headless", "--input", none + ".json"}, 2, "no such file"},
        {{"--headless", "--input", In("broken-input.json")}, 1, "not valid JSON"},
        {{"--headless", "--input", "/dev/zero"}, 1, "/dev/zero is larger than 16 MB"},
        {{"--headless", "--content-dir", none}, 2, "--content-dir " + none + ": no such folder"},
        {{"--headless", "--content-dir", In("broken-input.json")}, 2, "is not a folder"},
        {{"--headless", "--generated-dir", none}, 2, "--generated-dir " + none + ": no such"},
        // values no run can follow
        {{"--seconds", "NaN"}, 2, "--seconds: \"NaN\" is not a number of seconds from 0"},
        {{"--seconds", "1e308"}, 2, "--seconds: \"1e308\" is not a number of seconds"},
        {{"--dt", "NaN"}, 2, "--dt: \"NaN\" is not a frame duration"},
        {{"--dpi", "NaN"}, 2, "--dpi: \"NaN\" is not a number of dots per inch"},
        {{"--seed", "-1"}, 2, "--seed: \"-1\" is not a whole number from 0 to"},
        {{"--seed", "18446744073709551616"}, 2, "--seed: \"18446744073709551616\" is not"},
        {{"--scene", ""}, 2, "--scene: an empty value"},
        {{"--data-dir", ""}, 2, "--data-dir: an empty value"},
        {{"--ads", ""}, 2, "--ads: an empty value"},
        {{"--ads", "fill=0.5,"}, 2, "--ads: an empty entry"},
        {{"--ads", "fill=0.5,fill=1"}, 2, "--ads: 'fill' is given twice"},
        {{"--headless", "--autoplay", "--explore", "--campaign", "1-2"},
         2,
         "--explore and --campaign"},
        {{"--record", In("r.json")}, 2, "--record writes the play bot's swipes"},
        {{"--at-frame", "3"}, 2, "--at-frame says which frame --screenshot captures"},
        {{"--headless", "--autoplay", "--scene", "TitleScene"}, 2, "TitleScene has none"},
        {{"--headless", "--explore", "--scene", "nope"}, 2, "No scene \"nope\""},
        {{"--headless", "--autoplay", "--scene", "level-1", "--record", none + "/r.json"},
         2,
         "does not exist"},
        // what the run was asked to leave behind cannot be written
        {{"--headless", "--frames", "3", "--trace", "/dev/full"},
         1,
         "Cannot write the trace file /dev/full: No space left on device"},
        {{"--headless", "--frames", "3", "--trace", "/sys/kernel/notes"},
         1,
         "Cannot write the trace file /sys/kernel/notes"},
        {{"--headless", "--scene", "level-1", "--screenshot", "/dev/full", "--at-frame", "2"},
         1,
         "Screenshot /dev/full not written: No space left on device"},
        {{"--headless", "--autoplay", "--scene", "level-1", "--record", "/dev/full"},
         1,
         "Cannot write the bot's swipes to /dev/full: No space left on device"},
        {{"--device-platform", "android"}, 2, "--device-platform"},
        {{"--render-scale", "half"}, 2, "--render-scale"},
        {{"--headless", "--render-scale", "full", "--frames", "3"}, 0, "Scene"},
        {{"--tracking-status", "denied"}, 2, "belong to --device-platform ios"},
        {{"--headless", "--keys"}, 2, "--keys tells the bots to use keys only"},
        {{"--device-platform", "ios", "--tracking-answer", "maybe"}, 2, "--tracking-answer"},
        {{"--headless", "--device-platform", "ios", "--frames", "3"},
         0,
         "AppTrackingTransparencyScreen: created"},
    };
    for (const Case& c : cases) {
        std::string shown;
        for (auto& a : c.args) shown += a + " ";
        // Names the arguments in any failure below, as all the cases share the same checks.
        SCOPED_TRACE(shown);
        ProgramRun run = RunTincan(c.args, dir);
        EXPECT_EQ(run.exitCode, c.exitCode) << run.output;
        EXPECT_NE(run.output.find(c.line), std::string::npos) << run.output;
        // A refusal is one line, and nothing else complains.
        EXPECT_EQ(ErrorLines(run.output), c.exitCode == 0 ? 0 : 1) << run.output;
    }
}

// A disk that fills while the picture is written: the run fails in one line, and the picture
// that was there before is still whole (the new one goes to a file beside it first).
TEST_F(CommandLineTest, AScreenshotOntoAFullDiskFailsAndKeepsTheOldPicture) {
    const fs::path shot = dir / "shot.png";
    std::ofstream(shot) << "the old picture";
    // Files of this run may grow to 64 KB, far less than the picture needs; the store stays
    // well below it. Writing past the limit fails as a full disk does, instead of a signal.
    rlimit before{};
    getrlimit(RLIMIT_FSIZE, &before);
    rlimit small = before;
    // Only the soft limit is lowered. The hard one stays, so the old value can be put back without
    // special rights. The child inherits the limit.
    small.rlim_cur = 64 * 1024;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    // An ignored signal stays ignored in a spawned program, whereas a handler function would be
    // reset. The child's write therefore returns the "File too large" error instead of killing it.
    auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    ProgramRun run = RunTincan({"--headless", "--scene", "level-1", "--screen", "1080x2340",
                                "--screenshot", shot.string(), "--at-frame", "3"},
                               dir);
    // Handler and limit are put back before any check, so they do not affect later tests in this
    // process.
    std::signal(SIGXFSZ, oldHandler);
    setrlimit(RLIMIT_FSIZE, &before);

    EXPECT_EQ(run.exitCode, 1) << run.output;
    EXPECT_NE(run.output.find("Screenshot " + shot.string() + " not written: File too large"),
              std::string::npos)
        << run.output;
    EXPECT_EQ(ErrorLines(run.output), 1) << run.output;
    std::ifstream in(shot);
    // The extra parentheses stop this from being read as a function declaration.
    std::string kept((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // Compared inside EXPECT_TRUE so that a failure prints a size and not the bytes of a picture.
    EXPECT_TRUE(kept == "the old picture") << "the old picture became " << kept.size() << " bytes";
    for (const auto& entry : fs::directory_iterator(dir))
        EXPECT_EQ(entry.path().filename().string().find("shot.png."), std::string::npos)
            << "a part-written file is left behind: " << entry.path();
}

// The bot's result is about the level it was asked to play: a level that does not load ends the
// run with its reason and a failure, not a run of another scene that looks like a result.
TEST_F(CommandLineTest, AutoplayOnALevelThatDoesNotLoadFails) {
    const fs::path content = ContentWithBrokenScenes(dir, {"level-1"});
    ProgramRun run = RunTincan(
        {"--headless", "--autoplay", "--scene", "level-1", "--content-dir", content.string()}, dir);
    EXPECT_EQ(run.exitCode, 1) << run.output;
    EXPECT_NE(run.output.find("level-1.json: not valid JSON"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("Cannot start in scene level-1; the play bot has no round to play"),
              std::string::npos)
        << run.output;
    EXPECT_EQ(ErrorLines(run.output), 2) << "the file's fault and what it means: " << run.output;
    EXPECT_EQ(run.output.find("\"result\""), std::string::npos) << "no bot result";
    // The word is sought in the whole output, so no message of this run, not even an error, may
    // contain "loaded".
    EXPECT_EQ(run.output.find("loaded"), std::string::npos) << "no scene plays instead";
}

TEST_F(CommandLineTest, ListedSceneNamesIncludeTheShippedLevels) {
    ProgramRun run = RunTincan({"--headless", "--scene", "level-0"}, dir);
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_NE(run.output.find("No scene \"level-0\""), std::string::npos) << run.output;
    // The comma matters: without it level-10 and its like would match even if level-1 were not
    // listed.
    EXPECT_NE(run.output.find("level-1,"), std::string::npos) << run.output;
    EXPECT_EQ(run.output.find("loaded"), std::string::npos) << "no scene starts instead";
}

// The picture has the asked screen's size, headless or in a window, and the window says so.
TEST_F(CommandLineTest, ScreenshotsHaveTheAskedScreen) {
    struct Case {
        bool headless;
        std::string screen;
        int width, height;
    };
    // The sides differ and swap between the cases, so a mix-up of width and height shows.
    for (const Case& c : {Case{true, "96x160", 96, 160}, Case{false, "160x96", 160, 96}}) {
        SCOPED_TRACE(c.screen);
        // Each case has its own file name, so the second cannot pass on the first one's picture.
        fs::path shot = dir / ("shot-" + c.screen + ".png");
        std::vector<std::string> args{"--scene",      "level-1",     "--screen",   c.screen,
                                      "--safe-area",  "0,8,96,140",  "--dpi",      "440",
                                      "--screenshot", shot.string(), "--at-frame", "2"};
        if (c.headless) args.push_back("--headless");
        ProgramRun run = RunTincan(args, dir);
        EXPECT_EQ(run.exitCode, 0) << run.output;
        EXPECT_NE(run.output.find("Window " + c.screen + " open"), std::string::npos) << run.output;
        EXPECT_NE(run.output.find("Screenshot written to"), std::string::npos) << run.output;
        EXPECT_EQ(PngSize(shot), std::make_pair(c.width, c.height));
    }
}

TEST_F(CommandLineTest, TraceRecordsTheRun) {
    fs::path trace = dir / "t.jsonl";
    ProgramRun run = RunTincan(
        {"--headless", "--scene", "demo", "--input", TINCAN_CONTENT_DIR "/input/demo-throw.json",
         "--frames", "40", "--trace", trace.string()},
        dir);
    // Stops here on failure, as the trace checks below mean nothing without a finished run.
    ASSERT_EQ(run.exitCode, 0) << run.output;
    std::ifstream in(trace);
    std::stringstream text;
    text << in.rdbuf();
    EXPECT_NE(text.str().find("\"scene loaded\""), std::string::npos);
    // These are searches in raw text, so they also rely on the trace being written with no space
    // after the colon.
    EXPECT_NE(text.str().find("\"phase\":\"down\""), std::string::npos) << "the input applied";
    EXPECT_NE(text.str().find("\"demo throw\""), std::string::npos) << "the ball was thrown";
}
}  // namespace
