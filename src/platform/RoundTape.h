#pragma once
// A round's input as it can be played again: how long each frame of the round lasted and the
// pointer presses and releases the round took, at frames counted from its first. Frames in
// which the game stood paused are not counted (nothing of the round moved in them), so a round
// the player paused plays straight through.
#include <cstdint>
#include <vector>

#include "platform/Math.h"

struct TapeEvent {
    enum class Kind { Down, Move, Up };
    Kind kind = Kind::Down;
    /// 1 is the round's first frame.
    std::int64_t frame = 1;
    /// Pixels, origin bottom-left, as the pointer reported it.
    Vector2 position{0};
};

/// Frames of one length in a row.
struct FrameRun {
    double seconds = 1.0 / 60.0;
    std::int64_t count = 0;
};

struct RoundTape {
    /// The screen the tape was made on, in pixels; played on another, the positions are moved
    /// so each swipe spans the same distance in the world (0: play them as they are).
    int screenWidth = 0, screenHeight = 0;
    /// The frames in order; past their end a frame lasts 1/60 s, the length a proof is made at.
    std::vector<FrameRun> frames;
    /// In frame order.
    std::vector<TapeEvent> events;

    /// How long frame n (1-based) lasted.
    double FrameSeconds(std::int64_t n) const;
    /// Frames the runs cover.
    std::int64_t FrameCount() const;
    /// Appends a frame, joining it to the last run when it is as long.
    void AddFrame(double seconds);
    /// The frame of the last event (0 with none).
    std::int64_t LastEventFrame() const;
};
