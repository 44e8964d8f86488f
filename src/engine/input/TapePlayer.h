#pragma once
// The backend of InputPlayback: a subsystem that sets each frame's length from the tape and
// hands the tape's pointer events of that frame to the input state, after the devices' own.
#include "engine/core/EngineSubsystem.h"
#include "platform/RoundTape.h"

class TapePlayer : public EngineSubsystem {
public:
    TapePlayer();
    ~TapePlayer() override;
    TapePlayer(const TapePlayer&) = delete;
    TapePlayer& operator=(const TapePlayer&) = delete;

    /// The player InputPlayback talks to (the last one made), or nullptr.
    static TapePlayer* Current();

    void Play(RoundTape tape);
    void Stop();
    bool playing() const { return playing_; }
    bool done() const { return !playing_ || next_ >= tape_.events.size(); }
    bool pointerFromTape() const { return pointerFromTape_; }

    void Record();
    void RecordPointer(TapeEvent::Kind kind, const Vector2& position, int framesAgo);
    RoundTape TakeRecording();
    bool recording() const { return recording_; }

    void FrameSeconds(double& seconds) override;
    void PollEvents() override;

private:
    RoundTape tape_;
    bool playing_ = false;
    bool onTape_ = false;           // this frame is one of the tape's (the game is not paused)
    bool pointerFromTape_ = false;  // the tape pressed or released the pointer this frame
    std::int64_t frame_ = 0;        // the tape's frame this one is
    std::size_t next_ = 0;          // the first event not played yet
    bool recording_ = false;
    RoundTape recorded_;
    std::int64_t recordedFrame_ = 0;  // the recorded tape's frame this one is (0: none yet)
};
