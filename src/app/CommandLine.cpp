/*
 * Turns argv into a filled AppOptions, or refuses it with a reason and an exit code. Checking has
 * two passes: validators attached to single options see one text at a time while CLI11 parses,
 * then CheckOptions looks at the finished struct for paths that do not fit and for options that do
 * not go together. The checks written here answer with an empty string for a pass and with the
 * message for a refusal. Refusals from both passes go through Refuse and end with kUsageExitCode,
 * while help leaves by CLI11's own exit.
 */
#include <CLI/CLI.hpp>

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "app/AppOptions.h"
#include "engine/ads_sim/AdSimOptions.h"
#include "engine/scene/ScreenArgs.h"

namespace {
namespace fs = std::filesystem;

// The library's own range message prints the largest double in full; ours stays one line.
CLI::Validator WholeNumber(int least) {
    // The last argument is the validator's description, which CLI11 shows in the help, so
    // WholeNumber(1) appears there as N>=1.
    return CLI::Validator(
        [least](std::string& text) -> std::string {
            // Read as long long, wider than the int fields behind --frames and --at-frame:
            // 2147483648 is read in full and then refused by the INT32_MAX limit instead of
            // overflowing.
            long long n = 0;
            auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), n);
            // The pointer test refuses trailing text: for "30x" from_chars succeeds with 30 and
            // stops at the x. An empty text fails through ec, and "-1" parses but falls below
            // least.
            if (ec == std::errc() && ptr == text.data() + text.size() && n >= least &&
                n <= INT32_MAX)
                return {};
            return "\"" + text + "\" is not a whole number of " + std::to_string(least) +
                   " or more";
        },
        "N>=" + std::to_string(least));
}

// A number of the given range; NaN and the infinities are no numbers of any range.
CLI::Validator FiniteRange(double least, double most, const std::string& unit) {
    return CLI::Validator(
        [least, most, unit](std::string& text) -> std::string {
            // strtod sets end to the first character it did not use, so "1.5s" leaves end at the s
            // and is refused.
            char* end = nullptr;
            const double v = std::strtod(text.c_str(), &end);
            // The empty test is needed: strtod gives 0 for an empty text with end at its start,
            // which is also its end, so a range that includes 0 would accept it. isfinite catches
            // "inf" and "nan", which strtod reads as numbers, and "1e999", which overflows to
            // infinity.
            if (!text.empty() && end == text.c_str() + text.size() && std::isfinite(v) &&
                v >= least && v <= most)
                return {};
            return "\"" + text + "\" is not " + unit;
        },
        "");
}

// The whole numbers a 64-bit seed holds: no sign, nothing past 18446744073709551615.
CLI::Validator Seed() {
    return CLI::Validator(
        [](std::string& text) -> std::string {
            // An unsigned 64-bit target is what makes from_chars refuse a minus sign. One past the
            // top, 18446744073709551616, comes back as an out-of-range error and does not wrap to
            // 0.
            std::uint64_t n = 0;
            auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), n);
            if (!text.empty() && ec == std::errc() && ptr == text.data() + text.size()) return {};
            return "\"" + text + "\" is not a whole number from 0 to 18446744073709551615";
        },
        "0..2^64-1");
}

// A name or a path given as nothing would quietly mean "the default" (for --data-dir, the
// player's own saved game): it is refused instead.
CLI::Validator NotEmpty() {
    return CLI::Validator(
        [](std::string& text) -> std::string {
            // An empty string is also how AppOptions marks a text option as not given, so after
            // the parse the two could no longer be told apart.
            return text.empty() ? std::string("an empty value means nothing here") : std::string();
        },
        "");
}

// A file the run will write: its folder must be there, or the run would end without it.
std::string CheckWritable(const char* option, const std::string& path) {
    if (path.empty()) return {};
    // The overloads that take an error_code do not throw on a file system error; they return
    // false, and the path is then judged by that answer.
    std::error_code ec;
    fs::path folder = fs::path(path).parent_path();
    if (fs::is_directory(path, ec)) return std::string(option) + " " + path + " is a folder";
    // A bare name such as trace.json has an empty parent path, meaning the current folder, and
    // needs no test. For out/trace.json it is "out" that must exist. Nothing is created or opened
    // here.
    if (!folder.empty() && !fs::is_directory(folder, ec))
        return std::string(option) + " " + path + ": the folder " + folder.string() +
               " does not exist";
    return {};
}

// A folder the run reads from: a mistyped one would start a game with no scenes, sounds or
// pictures, in a screenful of lines.
std::string CheckFolder(const char* option, const std::string& path) {
    if (path.empty()) return {};
    std::error_code ec;
    // Existence is tested first so that a missing path and a path to a plain file get different
    // messages.
    if (!fs::exists(path, ec)) return std::string(option) + " " + path + ": no such folder";
    if (!fs::is_directory(path, ec)) return std::string(option) + " " + path + " is not a folder";
    return {};
}

// Whatever the run would do differs from what was asked: refuse before anything starts.
std::string CheckOptions(const AppOptions& o, bool atFrameGiven) {
    // The first failing check decides the message, so the order below is the order in which
    // problems are reported when there are several.
    std::error_code ec;
    if (!o.inputFile.empty()) {
        if (!fs::exists(o.inputFile, ec)) return "--input " + o.inputFile + ": no such file";
        if (fs::is_directory(o.inputFile, ec))
            return "--input " + o.inputFile + " is a folder, not a file of input events";
    }
    if (std::string e = CheckFolder("--content-dir", o.contentDir); !e.empty()) return e;
    if (std::string e = CheckFolder("--generated-dir", o.generatedDir); !e.empty()) return e;
    if (std::string e = CheckWritable("--trace", o.traceFile); !e.empty()) return e;
    if (std::string e = CheckWritable("--screenshot", o.screenshot); !e.empty()) return e;
    if (std::string e = CheckWritable("--record", o.recordFile); !e.empty()) return e;
    if (o.explore && !o.campaign.empty())
        return "--explore and --campaign are two different walks: give one of them";
    // --campaign alone does not satisfy this: "--keys --campaign 1-3" stops here, before the
    // campaign's own check asks for --headless and --autoplay.
    if (o.keys && !o.explore && !o.autoplay)
        return "--keys tells the bots to use keys only: give it with --explore or --autoplay";
    if (!o.recordFile.empty() && !o.autoplay)
        return "--record writes the play bot's swipes: give it with --autoplay";
    // atFrame holds 30 whether or not it was asked for, so its value cannot show that the option
    // was given; the caller passes that in.
    if (atFrameGiven && o.screenshot.empty())
        return "--at-frame says which frame --screenshot captures: give it with --screenshot";
    // Parsed into a local only to get the error early; the options keep the text itself.
    if (!o.ads.empty()) {
        AdSimOptions ads;
        if (std::string e; !AdSimOptions::Parse(o.ads, ads, e)) return e;
    }
    // Only the company --campaign needs is checked here. The range stays text, and RunCampaign
    // parses it and refuses a bad one with the same usage exit code.
    if (!o.campaign.empty() && (!o.headless || !o.autoplay))
        return "--campaign plays by itself: give it with --headless --autoplay";
    // The platform defaults to "desktop", so "--tracking-answer denied" without "--device-platform
    // ios" is refused.
    if (o.devicePlatform != "ios" && (!o.trackingStatus.empty() || !o.trackingAnswer.empty()))
        return "--tracking-status and --tracking-answer belong to --device-platform ios";
    // The parsed width and height are dropped; only the error matters here, and the size is read
    // again from the text when it is applied.
    int w = 0, h = 0;
    if (!o.screen.empty())
        if (std::string e = ScreenArgs::ParseSize(o.screen, w, h); !e.empty()) return e;
    return {};
}

// what() of a CLI11 error and the texts of CheckOptions both end up here, so they should be
// written to read well between the program's name and the pointer to the help.
void Refuse(const std::string& why) {
    std::fprintf(stderr, "tincan: %s (see --help)\n", why.c_str());
}
}  // namespace

// Each option is bound to its field of o, so a field whose option is absent keeps its default. On
// false, o may already hold some or all of the given values and only exitCode is meant to be used;
// on true, exitCode is left untouched.
bool ParseCommandLine(int argc, char** argv, AppOptions& o, int& exitCode) {
    CLI::App app{"Tin Can Alley: flick a ball, knock the cans down.", "tincan"};
    app.add_flag("--headless", o.headless,
                 "Run without a window or sound device, at a fixed frame duration");
    app.add_option("--scene", o.scene, "Scene to start in (a file name under content/scenes)")
        ->check(NotEmpty());
    // The lower bound of 0 keeps -1, which AppOptions uses for "not given", from being typed in.
    // The ranges of --seconds and --dpi do the same for theirs.
    app.add_option("--frames", o.frames, "Headless: number of frames to run")
        ->check(WholeNumber(0));
    app.add_option("--seconds", o.seconds,
                   "Headless: seconds of the run's clock to run, from 0 to 86400 (a day)")
        ->check(FiniteRange(0, 86400, "a number of seconds from 0 to 86400"));
    app.add_option("--dt", o.dt,
                   "Headless: frame duration in seconds, from 0.0001 to 1 (default 1/60)")
        ->check(FiniteRange(0.0001, 1.0, "a frame duration from 0.0001 to 1 second"));
    app.add_option("--input", o.inputFile, "Headless: JSON list of timed input events")
        ->check(NotEmpty());
    app.add_option("--trace", o.traceFile, "Write the trace (one JSON line per event) to this file")
        ->check(NotEmpty());
    app.add_option("--seed", o.seed, "Seed of the game's randomness (0 to 2^64-1)")->check(Seed());
    app.add_option("--data-dir", o.dataDir, "Folder of the saved state (default: XDG data dir)")
        ->check(NotEmpty());
    app.add_option("--content-dir", o.contentDir, "Folder of scenes, prefabs and config")
        ->check(NotEmpty());
    app.add_option("--generated-dir", o.generatedDir, "Folder of the generated sounds and pictures")
        ->check(NotEmpty());
    app.add_option("--screen", o.screen, "Screen size in pixels, WIDTHxHEIGHT (e.g. 1080x2340)");
    app.add_option("--safe-area", o.safeArea, "Safe area in pixels: x,y,w,h (origin bottom-left)");
    app.add_option("--dpi", o.dpi, "Screen dots per inch, from 1 to 10000")
        ->check(FiniteRange(1, 10000, "a number of dots per inch from 1 to 10000"));
    app.add_option("--screenshot", o.screenshot,
                   "Write a PNG of the frame given by --at-frame, then quit")
        ->check(NotEmpty());
    app.add_option("--at-frame", o.atFrame, "Frame to capture with --screenshot (default 30)")
        ->check(WholeNumber(1));
    app.add_option("--device-model", o.deviceModel, "Device model the game believes it runs on");
    app.add_option("--ads", o.ads,
                   "Simulated ad network: off, or fill=,latency=,fail-load=,fail-show=,doubled=,"
                   "late=,after-destroy=,dwell=,seed= (comma-separated, each key once)")
        ->check(NotEmpty());
    app.add_option("--web-base", o.webBase,
                   "The publisher's web server, e.g. https://example.org (consent texts)");
    app.add_flag("--offline", o.offline, "Simulate a device with no connection");
    // IsMember compares exactly, so "iOS" is refused, and CheckOptions can rely on the plain
    // comparison with "ios".
    app.add_option("--device-platform", o.devicePlatform,
                   "desktop (no tracking status), or ios: a simulated iPhone that asks for "
                   "tracking authorisation")
        ->check(CLI::IsMember({"desktop", "ios"}));
    app.add_option("--tracking-status", o.trackingStatus,
                   "With --device-platform ios: the tracking status at start (not-determined, "
                   "restricted, denied, authorized)")
        ->check(CLI::IsMember({"not-determined", "restricted", "denied", "authorized"}));
    app.add_option("--tracking-answer", o.trackingAnswer,
                   "With --device-platform ios: what the player answers in the platform's "
                   "prompt (authorized, denied)")
        ->check(CLI::IsMember({"authorized", "denied"}));
    app.add_option("--games-service", o.gamesService,
                   "Desktop games service: on (default), or fail-sign-in (every sign-in fails)")
        ->check(CLI::IsMember({"on", "fail-sign-in"}));
    app.add_option("--render-scale", o.renderScale,
                   "auto: where pixels are costly (a software rasteriser) draw the 3D view with "
                   "fewer of them, and fewer still while frames run late; full: every pixel of "
                   "the window. For this run only (default: the stored choice, auto)")
        ->check(CLI::IsMember({"auto", "full"}));
    app.add_flag("--autoplay", o.autoplay, "Let the play bot throw (level scenes)");
    app.add_flag("--explore", o.explore,
                 "Walk every screen from the first scene (or --scene) and report what leads where");
    app.add_flag("--keys", o.keys,
                 "The bots use keys only: --explore walks every screen by arrows, Return and "
                 "Escape (a state the pointer reaches and keys do not is reported as keyless); "
                 "--campaign pages the level grid by keys; --autoplay aims and throws by keys "
                 "(arrows, then Space)");
    app.add_option("--campaign", o.campaign,
                   "With --headless --autoplay: play levels FIRST-LAST through the screens");
    // WholeNumber ends at 2147483647, so this takes a narrower range than --seed. Left out,
    // botSeed stays -1 and the campaign bot uses the engine's seed.
    app.add_option("--bot-seed", o.botSeed, "Seed of the play bot's aim errors (default: --seed)")
        ->check(WholeNumber(0));
    app.add_option("--record", o.recordFile,
                   "With --autoplay: write the bot's swipes to this file as scripted input")
        ->check(NotEmpty());
    // CLI11 reports both help and errors by throwing. Success derives from ParseError, so it must
    // be caught first, or a request for help would be refused as a usage error.
    try {
        app.parse(argc, argv);
    } catch (const CLI::Success& e) {  // --help
        exitCode = app.exit(e);
        return false;
    } catch (const CLI::ParseError& e) {
        Refuse(e.what());
        exitCode = kUsageExitCode;
        return false;
    }
    // Runs after the parse because it compares options with each other, whatever their order on
    // the command line, and because count knows only then whether --at-frame was given.
    if (std::string why = CheckOptions(o, app.count("--at-frame") > 0); !why.empty()) {
        Refuse(why);
        exitCode = kUsageExitCode;
        return false;
    }
    return true;
}
