#pragma once
// Records a round's tape and plays one back through the input path a player's pointer takes:
// each frame the tape's presses, moves and releases of that frame reach the input state, and
// the frame lasts as long as it did when the tape was made, so the round comes out as it did.
// A frame belongs to the tape when the game is not paused as it begins.
#include <string>

#include "platform/RoundTape.h"

class InputPlayback {
public:
    /// Plays the tape from the next frame on (its frame 1), replacing one playing.
    static void Play(RoundTape tape);
    static void Stop();
    static bool playing();
    /// Every event of the tape has been played (also true when nothing plays).
    static bool done();
    /// This frame's press or release of the pointer came from the tape.
    static bool pointerFromTape();
    /// Starts a new tape from the next frame on; frames are counted and their lengths kept.
    static void Record();
    /// Notes what the round took from the pointer this frame, or framesAgo frames before (a
    /// press it keeps as a swipe's start, a release it turns into a throw).
    static void RecordPointer(TapeEvent::Kind kind, const Vector2& position, int framesAgo = 0);
    /// The tape so far; recording stops.
    static RoundTape TakeRecording();
    static bool recording();
    /// A level's three-star proof (the scripted swipes shipped beside its scene) as a tape;
    /// false, with the reason in why, when there is none or it cannot be read.
    static bool LoadProof(const std::string& scene, RoundTape& tape, std::string& why);
};
