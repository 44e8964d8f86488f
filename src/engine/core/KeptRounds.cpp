/*
 * Keeps one round per level, as a JSON file in gFolder or, while gFolder is empty, in a map. Keep
 * stamps the round with the running game version and seed before storing it. Find reads it back,
 * has FromJson check a file's every value, and hands it out only if both stamps match the running
 * game. A round from another version is removed through Drop, while one with another seed is left
 * where it is.
 */
#include "platform/KeptRounds.h"

#include <cmath>
#include <filesystem>
#include <map>
#include <system_error>

#include <nlohmann/json.hpp>

#include "engine/core/Engine.h"
#include "engine/core/FileWrite.h"
#include "engine/core/JsonReader.h"
#include "engine/core/KeptRoundFolder.h"
#include "platform/Log.h"

namespace fs = std::filesystem;
using json = nlohmann::json;

namespace {
constexpr int kFormat = 1;
// A round is tens of events and a few runs of frames: far below these, which keep a file that
// is not ours from costing the game anything.
constexpr std::size_t kMaxFileBytes = 256u << 10;
constexpr std::size_t kMaxRuns = 20000;
constexpr std::size_t kMaxEvents = 5000;
// Bounds a single run as well as the sum of all runs.
constexpr std::int64_t kMaxFrames = 10'000'000;
constexpr float kMaxPixels = 100000;

std::string gFolder;
std::map<int, KeptRound> gInMemory;

std::string PathOf(int level) {
    return (fs::path(gFolder) / ("level-" + std::to_string(level) + ".json")).string();
}

const char* KindName(TapeEvent::Kind k) {
    switch (k) {
        case TapeEvent::Kind::Down:
            return "down";
        case TapeEvent::Kind::Move:
            return "move";
        case TapeEvent::Kind::Up:
            return "up";
    }
    return "";
}

// FromJson must accept what this writes, so a change of shape here needs the same change there,
// and a new kFormat if older files can no longer be read.
json ToJson(const KeptRound& r) {
    // Starting from json::array() makes an empty tape come out as [], which FromJson accepts; a
    // default json would come out as null and be refused.
    json frames = json::array();
    for (const FrameRun& run : r.tape.frames) frames.push_back({run.seconds, run.count});
    json events = json::array();
    for (const TapeEvent& e : r.tape.events)
        events.push_back({e.frame, KindName(e.kind), e.position.x, e.position.y});
    return {{"format", kFormat},
            {"game", r.game},
            {"level", r.level},
            {"seed", r.seed},
            {"screen", {r.screenWidth, r.screenHeight}},
            {"result", {{"stars", r.stars}, {"points", r.points}}},
            {"frames", frames},
            {"events", events}};
}

// A null pointer counts as a failure, so the result of JsonMember can be passed straight in. The
// bounds are inclusive, and out may already be overwritten when this returns false.
bool Int(const json* j, std::int64_t low, std::int64_t high, std::int64_t& out) {
    if (!j || !j->is_number_integer()) return false;
    out = j->get<std::int64_t>();
    return out >= low && out <= high;
}

/// Reads a kept round, checking every value: false with why for anything else.
bool FromJson(const json& doc, int level, KeptRound& r, std::string& why) {
    std::int64_t n = 0;
    // The comma operator sets why first and then makes false the returned value; the refusals
    // below use the same form.
    if (!doc.is_object()) return why = "it is not a JSON object", false;
    // Equal bounds demand exactly that value, here and for the level below.
    if (!Int(JsonMember(doc, "format"), kFormat, kFormat, n))
        return why = "it is not format 1", false;
    if (!Int(JsonMember(doc, "level"), level, level, n))
        return why = "it is not level " + std::to_string(level) + "'s", false;
    r.level = level;
    // ReadJsonText also returns true for an absent member and leaves r.game alone, so the empty
    // check is what catches a missing name. That relies on r arriving freshly constructed.
    if (!ReadJsonText(doc, "game", r.game) || r.game.empty() || r.game.size() > 100)
        return why = "it names no game", false;
    const json* seed = JsonMember(doc, "seed");
    // The parser stores whole numbers without a minus sign as unsigned, so this refuses negatives
    // and fractions yet lets through the full 64-bit range, which Int could not hold.
    if (!seed || !seed->is_number_unsigned()) return why = "its seed is not a whole number", false;
    r.seed = seed->get<std::uint64_t>();
    const json* screen = JsonMember(doc, "screen");
    std::int64_t w = 0, h = 0;
    if (!screen || !screen->is_array() || screen->size() != 2 || !Int(&(*screen)[0], 1, 16384, w) ||
        !Int(&(*screen)[1], 1, 16384, h))
        return why = "its screen is not two sizes in pixels", false;
    r.screenWidth = static_cast<int>(w);
    r.screenHeight = static_cast<int>(h);
    const json* result = JsonMember(doc, "result");
    std::int64_t stars = 0, points = 0;
    if (!result || !Int(JsonMember(*result, "stars"), 0, 3, stars) ||
        !Int(JsonMember(*result, "points"), 0, 100000, points))
        return why = "its result is not stars 0 to 3 and points", false;
    r.stars = static_cast<int>(stars);
    r.points = static_cast<int>(points);

    const json* frames = JsonMember(doc, "frames");
    if (!frames || !frames->is_array() || frames->size() > kMaxRuns)
        return why = "its frames are not a list of runs", false;
    std::int64_t total = 0;
    for (const json& run : *frames) {
        std::int64_t count = 0;
        if (!run.is_array() || run.size() != 2 || !run[0].is_number() ||
            !Int(&run[1], 1, kMaxFrames, count))
            return why = "a run of frames is not [seconds, count]", false;
        double seconds = run[0].get<double>();
        // Written as a negated range so that NaN, which fails every comparison, is refused too.
        if (!(seconds >= 0 && seconds <= 1)) return why = "a frame lasts past a second", false;
        total += count;
        // Checked after each run, so the sum stays at 20,000,000 or less and cannot overflow. Runs
        // of 6,000,000 and 5,000,000 frames are refused at the second.
        if (total > kMaxFrames) return why = "it has more frames than any round", false;
        r.tape.frames.push_back({seconds, count});
    }
    const json* events = JsonMember(doc, "events");
    if (!events || !events->is_array() || events->size() > kMaxEvents)
        return why = "its events are not a list", false;
    // Event frames count from 1 and may repeat but not go back. The upper bound is one past the
    // last frame, which is why the runs are summed first: with 120 frames, 1 to 121 are allowed,
    // and after an event at 40 another at 40 passes while 39 is refused.
    std::int64_t last = 1;
    for (const json& e : *events) {
        TapeEvent t;
        std::int64_t frame = 0;
        if (!e.is_array() || e.size() != 4 || !Int(&e[0], last, total + 1, frame) ||
            !e[1].is_string() || !e[2].is_number() || !e[3].is_number())
            return why = "an event is not [frame in order, kind, x, y]", false;
        std::string kind = e[1].get<std::string>();
        if (kind == "down")
            t.kind = TapeEvent::Kind::Down;
        else if (kind == "move")
            t.kind = TapeEvent::Kind::Move;
        else if (kind == "up")
            t.kind = TapeEvent::Kind::Up;
        else
            return why = "an event is of no kind the pointer has", false;
        float x = e[2].get<float>(), y = e[3].get<float>();
        if (!(std::fabs(x) <= kMaxPixels) || !(std::fabs(y) <= kMaxPixels))
            return why = "an event is off any screen", false;
        t.frame = frame;
        t.position = Vector2(x, y);
        last = frame;
        r.tape.events.push_back(t);
    }
    return true;
}

std::uint64_t RunSeed() {
    Engine* e = Engine::Current();
    // Without an engine both Keep and Find see seed 0, so rounds kept that way still match.
    return e ? e->config().seed : 0;
}
}  // namespace

void SetKeptRoundFolder(std::string folder) {
    gFolder = std::move(folder);
    gInMemory.clear();
}

std::string KeptRounds::GameVersion() {
    return std::string("Tin Can Alley ") + TINCAN_GAME_VERSION;
}

// Replaces what was kept for the level without comparing results, so the caller decides which
// round deserves the place.
bool KeptRounds::Keep(const KeptRound& kept) {
    // Kept with what played it: this game, this seed.
    KeptRound round = kept;
    round.game = GameVersion();
    round.seed = RunSeed();
    if (gFolder.empty()) {
        gInMemory[round.level] = round;
        return true;
    }
    std::error_code ec;
    // An error here is not reported on its own: if the folder is still missing, WriteFileWhole
    // fails to create its temporary file and gives the reason.
    fs::create_directories(gFolder, ec);
    std::string error;
    if (!WriteFileWhole(PathOf(round.level), ToJson(round).dump(), error)) {
        Log::Warning("Best round of level {} not kept: {}", round.level, error);
        return false;
    }
    return true;
}

std::optional<KeptRound> KeptRounds::Find(int level) {
    KeptRound r;
    if (gFolder.empty()) {
        auto it = gInMemory.find(level);
        if (it == gInMemory.end()) return std::nullopt;
        r = it->second;
    } else {
        std::string path = PathOf(level);
        std::error_code ec;
        // A level with no kept round is an ordinary case, so it returns without a log line.
        if (!fs::exists(path, ec)) return std::nullopt;
        std::string why;
        auto text = ReadFileCapped(path, kMaxFileBytes, why);
        std::optional<json> doc;
        if (text) doc = ParseJson(*text, why);
        // FromJson may have filled part of r before refusing, so r must not be used after a
        // failure. The refused file stays until a later Keep replaces it.
        if (!doc || !FromJson(*doc, level, r, why)) {
            Log::Warning("Kept round {} refused: {}", path, why);
            return std::nullopt;
        }
    }
    // Tested before the seed, so a round from another version is dropped whatever seed it had.
    if (r.game != GameVersion()) {
        Drop(level, "it was played by " + r.game + ", this is " + GameVersion());
        return std::nullopt;
    }
    if (r.seed != RunSeed()) {
        // Another seed's round would not play the same here; it stays for that seed.
        Log::Info("Kept round of level {} was played with seed {}, this game runs with {}", level,
                  r.seed, RunSeed());
        return std::nullopt;
    }
    return r;
}

void KeptRounds::Drop(int level, const std::string& why) {
    Log::Info("Kept round of level {} dropped: {}", level, why);
    if (gFolder.empty()) {
        gInMemory.erase(level);
        return;
    }
    std::error_code ec;
    // With an error code this does not throw, and a file that is already gone is no error.
    fs::remove(PathOf(level), ec);
}
