/*
 * Carries a demo request across a level load and counts losses in a row. Request stores the tape,
 * OnRoundCreated starts it when the matching level is made, and End stops the playback; all of it
 * is static, so it outlives the scenes in between.
 */
#include "gameplay/RoundDemo.h"

#include <utility>

#include "platform/InputPlayback.h"
#include "platform/Log.h"
#include "platform/Trace.h"

void RoundDemo::Request(int level, RoundTape tape, Kind kind, int stars, int points) {
    tape_ = std::move(tape);
    pending_ = true;
    active_ = false;
    level_ = level;
    kind_ = kind;
    stars_ = stars;
    points_ = points;
}

void RoundDemo::OnRoundCreated(int level) {
    if (active_) End(true);  // a demo's level left for another without an end
    if (!pending_) return;
    // The request is used up before the level is compared: one made for level 5 is dropped if
    // level 7 loads first.
    pending_ = false;
    if (level != level_) return;
    active_ = true;
    InputPlayback::Play(tape_);
    Trace::Event("demo started", {{"level", static_cast<long long>(level)}});
    Log::Info("Demo of level {} ({}) starts", level,
              kind_ == Kind::proof ? "its three-star proof" : "the kept best round");
}

void RoundDemo::End(bool skipped) {
    // Ending twice is harmless, as the second call finds no active demo.
    if (!active_) return;
    active_ = false;
    InputPlayback::Stop();
    Trace::Event("demo ended", {{"level", static_cast<long long>(level_)}, {"skipped", skipped}});
}

void RoundDemo::NoteResult(int level, bool won) {
    if (won) {
        losses_ = 0;
        lossLevel_ = level;
        return;
    }
    // Two losses on level 4 give 2; a loss on level 5 then starts again at 1, and level 4 reads 0.
    losses_ = level == lossLevel_ ? losses_ + 1 : 1;
    lossLevel_ = level;
}

int RoundDemo::lossesInARow(int level) {
    return level == lossLevel_ ? losses_ : 0;
}

bool RoundDemo::Proof(const std::string& scene, RoundTape& tape) {
    std::string why;
    if (InputPlayback::LoadProof(scene, tape, why)) return true;
    Log::Info("No SHOW ME on {}: its three-star proof cannot be played ({})", scene, why);
    return false;
}

void RoundDemo::ResetStatics() {
    tape_ = RoundTape{};
    pending_ = active_ = false;
    level_ = 0;
    kind_ = Kind::proof;
    stars_ = points_ = 0;
    lossLevel_ = losses_ = 0;
}
