/*
 * Replays a tape of pointer events frame by frame and records new ones. FrameSeconds must run
 * before PollEvents in a frame: it advances the tape's frame and sets onTape_, which PollEvents
 * needs before it hands the due events to InputState. Recording keeps its own frame counter, so it
 * can run during playback. The InputPlayback functions forward to the current player, and
 * LoadProof builds a tape from a JSON file.
 */
#include "engine/input/TapePlayer.h"

#include <cmath>
#include <utility>

#include "engine/core/FileRead.h"
#include "engine/core/JsonReader.h"
#include "engine/input/InputState.h"
#include "platform/Assets.h"
#include "platform/InputPlayback.h"
#include "platform/Screen.h"
#include "platform/Time.h"

namespace {
TapePlayer* gCurrent = nullptr;
}  // namespace

TapePlayer::TapePlayer() {
    gCurrent = this;
}

TapePlayer::~TapePlayer() {
    // Only the registered player clears the pointer, so destroying an older one leaves its
    // replacement in place.
    if (gCurrent == this) gCurrent = nullptr;
}

TapePlayer* TapePlayer::Current() {
    return gCurrent;
}

// The counter starts at 0 and FrameSeconds raises it before use, so the first unpaused frame is
// the tape's frame 1.
void TapePlayer::Play(RoundTape tape) {
    tape_ = std::move(tape);
    playing_ = true;
    onTape_ = false;
    pointerFromTape_ = false;
    frame_ = 0;
    next_ = 0;
}

// The tape and its position stay as they are, but done() turns true because playing_ is false.
void TapePlayer::Stop() {
    playing_ = false;
    onTape_ = false;
    pointerFromTape_ = false;
}

// On a paused frame neither counter moves and onTape_ stays false, so PollEvents holds the tape's
// events back until the game runs again.
void TapePlayer::FrameSeconds(double& seconds) {
    onTape_ = false;
    // A paused game moves nothing of the round, and a tape has no such frames.
    if (Time::timeScale() <= 0) return;
    if (playing_) {
        onTape_ = true;
        ++frame_;
        seconds = tape_.FrameSeconds(frame_);
    }
    if (recording_) {
        ++recordedFrame_;
        // Added after playback has replaced seconds, so a recording made during playback stores
        // the tape's frame lengths.
        recorded_.AddFrame(seconds);
    }
}

void TapePlayer::Record() {
    recording_ = true;
    recorded_ = RoundTape{};
    recordedFrame_ = 0;
}

// Files an event under the frame it happened in: at recorded frame 10 with framesAgo 2 it goes to
// frame 8. A result below 1 lies before the recording's first frame and is dropped.
void TapePlayer::RecordPointer(TapeEvent::Kind kind, const Vector2& position, int framesAgo) {
    std::int64_t frame = recordedFrame_ - framesAgo;
    if (!recording_ || frame < 1) return;
    // Kept in frame order: an event of an earlier frame goes before those of later ones.
    auto at = recorded_.events.end();
    while (at != recorded_.events.begin() && (at - 1)->frame > frame) --at;
    // The search stops behind events of the same frame, so a press and release within one frame
    // keep their order of arrival.
    recorded_.events.insert(at, {kind, frame, position});
}

RoundTape TapePlayer::TakeRecording() {
    recording_ = false;
    // This moves the tape out; Record assigns a fresh one before the next recording.
    return std::move(recorded_);
}

namespace {
// The play field's camera measures a swipe in the screen's height: on a screen of another
// size the same swipe spans as many heights, about the middle, and starts as far from it.
Vector2 OnThisScreen(const RoundTape& tape, Vector2 p) {
    float w = static_cast<float>(Screen::width()), h = static_cast<float>(Screen::height());
    if (tape.screenWidth <= 0 || tape.screenHeight <= 0 || h <= 0) return p;
    if (tape.screenWidth == Screen::width() && tape.screenHeight == Screen::height()) return p;
    // For a 540x960 tape on a 1080x2400 screen k is 2.5: x = 370 is 100 right of the middle and
    // becomes 540 + 250 = 790, and y = 192 becomes 480.
    float k = h / static_cast<float>(tape.screenHeight);
    return {w / 2 + (p.x - static_cast<float>(tape.screenWidth) / 2) * k, p.y * k};
}
}  // namespace

void TapePlayer::PollEvents() {
    pointerFromTape_ = false;
    if (!onTape_) return;
    InputState& s = InputState::Get();
    s.BeginFrame(Time::frameCount());
    // next_ only moves forward, so an event plays once, and several events of one frame play in
    // tape order. This relies on the events being sorted by frame.
    for (; next_ < tape_.events.size() && tape_.events[next_].frame <= frame_; ++next_) {
        TapeEvent e = tape_.events[next_];
        e.position = OnThisScreen(tape_, e.position);
        switch (e.kind) {
            case TapeEvent::Kind::Down:
                // A player's press still held would swallow the tape's.
                if (s.ButtonHeld(0)) s.PointerUp(0, s.pointerPosition());
                s.PointerDown(0, e.position);
                pointerFromTape_ = true;
                break;
            case TapeEvent::Kind::Move:
                // A move leaves pointerFromTape_ alone; only a press or release sets it.
                s.PointerMove(e.position);
                break;
            case TapeEvent::Kind::Up:
                s.PointerUp(0, e.position);
                pointerFromTape_ = true;
                break;
        }
    }
}

// ---- the facade ----

void InputPlayback::Play(RoundTape tape) {
    if (TapePlayer* p = TapePlayer::Current()) p->Play(std::move(tape));
}

void InputPlayback::Stop() {
    if (TapePlayer* p = TapePlayer::Current()) p->Stop();
}

// Stays true after the last event, with the tape still setting frame lengths, until Stop is
// called. Use done() to learn that the events have run out.
bool InputPlayback::playing() {
    TapePlayer* p = TapePlayer::Current();
    return p && p->playing();
}

bool InputPlayback::done() {
    TapePlayer* p = TapePlayer::Current();
    // Without a player this reads as done, so code waiting for the end of a tape does not wait
    // forever.
    return !p || p->done();
}

bool InputPlayback::pointerFromTape() {
    TapePlayer* p = TapePlayer::Current();
    return p && p->pointerFromTape();
}

void InputPlayback::Record() {
    if (TapePlayer* p = TapePlayer::Current()) p->Record();
}

void InputPlayback::RecordPointer(TapeEvent::Kind kind, const Vector2& position, int framesAgo) {
    if (TapePlayer* p = TapePlayer::Current()) p->RecordPointer(kind, position, framesAgo);
}

RoundTape InputPlayback::TakeRecording() {
    TapePlayer* p = TapePlayer::Current();
    return p ? p->TakeRecording() : RoundTape{};
}

bool InputPlayback::recording() {
    TapePlayer* p = TapePlayer::Current();
    return p && p->recording();
}

// Use tape only when this returns true: an unreadable file leaves it as it was, but a bad event
// leaves it holding the events before that one.
bool InputPlayback::LoadProof(const std::string& scene, RoundTape& tape, std::string& why) {
    std::string path = Assets::ContentPath("solutions/" + scene + ".json");
    auto doc = ReadJsonFile(path, why);
    if (!doc) {
        why = path + ": " + why;
        return false;
    }
    // A proof is a scripted-input file of pointer events at frames counted from the level's
    // first: [{"frame": 140, "type": "pointerDown", "x": 270, "y": 192}, ...].
    if (!doc->is_array() || doc->empty()) {
        why = path + " is not a list of pointer events";
        return false;
    }
    tape = RoundTape{};
    // Proofs are made headless, on the screen the game believes it has without --screen.
    tape.screenWidth = 540;
    tape.screenHeight = 960;
    // Starting at 1 refuses frames below the first one played. Equal frames are allowed: 140, 140,
    // 152 loads, while 152 followed by 140 fails.
    std::int64_t last = 1;
    for (std::size_t i = 0; i < doc->size(); ++i) {
        const nlohmann::json& e = (*doc)[i];
        const nlohmann::json* frame = JsonMember(e, "frame");
        const nlohmann::json* x = JsonMember(e, "x");
        const nlohmann::json* y = JsonMember(e, "y");
        std::string type;
        TapeEvent t;
        // The types are checked before get is called, since the JSON library throws on a mismatch.
        // A frame written as 140.0 is not an integer and is refused.
        bool ok = frame && frame->is_number_integer() && x && x->is_number() && y &&
                  y->is_number() && ReadJsonText(e, "type", type);
        if (ok) {
            t.frame = frame->get<std::int64_t>();
            t.position = Vector2(x->get<float>(), y->get<float>());
            ok = t.frame >= last && t.frame < (std::int64_t{1} << 40) &&
                 std::isfinite(t.position.x) && std::isfinite(t.position.y);
        }
        if (ok && type == "pointerDown")
            t.kind = TapeEvent::Kind::Down;
        else if (ok && type == "pointerMove")
            t.kind = TapeEvent::Kind::Move;
        else if (ok && type == "pointerUp")
            t.kind = TapeEvent::Kind::Up;
        else
            ok = false;
        // Bad fields, frames out of order and unknown types all end here; the index in the message
        // counts from 0.
        if (!ok) {
            why = path + ": event " + std::to_string(i) +
                  " is not a pointer event with a frame in order and a position";
            return false;
        }
        last = t.frame;
        tape.events.push_back(t);
    }
    return true;
}
