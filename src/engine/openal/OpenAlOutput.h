#pragma once
// The device and context under the audio backend: the default output opened for short mixing
// periods, or a loopback device that mixes only when asked. Reports what it got.
#include <memory>
#include <string>

enum class AudioMode { Device, Loopback, Silent };

/// What the output turned out to be; the latency figures are what the library reports.
struct AudioOutputInfo {
    AudioMode mode = AudioMode::Silent;
    std::string device;
    int frequency = 0;
    int periodFrames = 0;   // frames mixed per period (frequency / refresh)
    int periods = 0;        // periods asked for in the library's configuration; 0 when not ours
    double bufferMs = 0;    // periodFrames * periods / frequency
    double latencyMs = -1;  // the device's own latency report; -1 when it has none
};

class OpenAlOutput {
public:
    OpenAlOutput();
    ~OpenAlOutput();
    OpenAlOutput(const OpenAlOutput&) = delete;
    OpenAlOutput& operator=(const OpenAlOutput&) = delete;

    /// Opens the default output and makes its context current; false (logged) when none opens.
    bool OpenDevice();
    /// Opens a stereo float loopback device at rate; false (logged) when the library has none.
    bool OpenLoopback(int rate);
    void Close();
    bool isOpen() const;
    const AudioOutputInfo& info() const { return info_; }

    /// Holds or releases the whole mix (a device pauses; loopback renders silence).
    void SetPaused(bool paused);
    bool paused() const { return paused_; }
    /// Loopback only: mixes frames stereo frames into out, interleaved (left, right).
    bool Render(float* out, int frames);

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
    AudioOutputInfo info_;
    bool paused_ = false;
};
