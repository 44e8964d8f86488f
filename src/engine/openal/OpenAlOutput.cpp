/*
 * Opens one OpenAL device with one context, either the default playback device or a loopback
 * device whose mix is pulled through Render. Both open paths prepare the library's configuration
 * before their first OpenAL call, then open the device, create the context and fill info_. A
 * refused context goes through Close, which drops the handles and resets info_ but leaves paused_
 * as it was. The pause flag is shared by both modes: a device is paused by the library, while
 * loopback checks the flag in Render.
 */
#include "engine/openal/OpenAlOutput.h"

#include <AL/al.h>
#include <AL/alc.h>
#include <AL/alext.h>
#include <AL/efx.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "engine/openal/AlsaMessages.h"
#include "platform/Log.h"

namespace {
// OpenAL Soft 1.19 mixes 3 periods of 1024 frames by default (about 70 ms at 44.1 kHz) and
// ignores ALC_REFRESH on playback devices; its period settings come only from its config file.
constexpr int kPeriodFrames = 441;  // 10 ms at 44.1 kHz
constexpr int kPeriods = 3;
// The same 10 ms period put as a rate: 44100 / 441 = 100.
constexpr int kRefreshHz = 100;
// The game uses no effect sends (reverb and the like); asking for none keeps the mixer from
// setting aside their state in each of the voices it allocates up front.
constexpr int kAuxiliarySends = 0;

// The library reads its configuration once, at its first call in the process, so the period
// settings must be on disk and named by ALSOFT_CONF before that. A user's own ALSOFT_CONF wins.
std::filesystem::path gConfigFile;
// True only once our file was written and named in the environment. It stays true after the file
// is removed, because the library keeps what it read; OpenDevice reports kPeriods only in that
// case.
bool gOurConfig = false;
void PrepareLibraryConfig() {
    static bool done = false;
    if (done) return;
    done = true;
    // An empty ALSOFT_CONF counts as unset.
    if (const char* user = std::getenv("ALSOFT_CONF"); user && *user) {
        Log::Info("audio: using the OpenAL configuration {}", user);
        return;
    }
    // With an error code a missing temporary directory does not throw: the path comes back empty
    // and the file name is then relative to the working directory. The process id keeps two
    // running games from writing the same file.
    std::error_code ec;
    gConfigFile = std::filesystem::temp_directory_path(ec) /
                  ("tincan-alsoft-" + std::to_string(::getpid()) + ".conf");
    std::ofstream out(gConfigFile);
    out << "[general]\nperiod_size = " << kPeriodFrames << "\nperiods = " << kPeriods << "\n";
    if (!out) {
        Log::Warning("audio: cannot write {}; the output keeps the library's default buffering",
                     gConfigFile.string());
        return;
    }
    // Flushes the text to disk before the variable names the file.
    out.close();
    ::setenv("ALSOFT_CONF", gConfigFile.c_str(), 1);
    gOurConfig = true;
}
// Once the library has read the file it is no longer needed, and child processes must not
// inherit a name of a file that is gone.
void ForgetLibraryConfig() {
    // An empty path means no file was made here, so a user's own ALSOFT_CONF stays in the
    // environment.
    if (gConfigFile.empty()) return;
    std::error_code ec;
    std::filesystem::remove(gConfigFile, ec);
    ::unsetenv("ALSOFT_CONF");
    gConfigFile.clear();
}

// Yields null for a name the library does not know, so callers test the result or check the
// extension first. A null device is allowed, which lets OpenLoopback look up functions before it
// has a device.
template <typename F>
F Proc(ALCdevice* device, const char* name) {
    return reinterpret_cast<F>(alcGetProcAddress(device, name));
}
}  // namespace

struct OpenAlOutput::Impl {
    ALCdevice* device = nullptr;
    ALCcontext* context = nullptr;
    bool loopback = false;
    LPALCRENDERSAMPLESSOFT render = nullptr;
    LPALCDEVICEPAUSESOFT pauseDevice = nullptr;
    LPALCDEVICERESUMESOFT resumeDevice = nullptr;

    // A context that was created but could not be made current is still stored, so after false the
    // caller must run Close to destroy it.
    bool MakeContext(const ALCint* attrs) {
        context = alcCreateContext(device, attrs);
        return context && alcMakeContextCurrent(context);
    }
};

OpenAlOutput::OpenAlOutput() : impl_(std::make_unique<Impl>()) {}
OpenAlOutput::~OpenAlOutput() {
    Close();
}

bool OpenAlOutput::isOpen() const {
    return impl_->context != nullptr;
}

bool OpenAlOutput::OpenDevice() {
    Impl& m = *impl_;
    PrepareLibraryConfig();
    QuietSoundLibraryMessages();
    m.device = alcOpenDevice(nullptr);
    // Both cleanups come before the null check, so they also happen when no device opened.
    ForgetLibraryConfig();
    RestoreSoundLibraryEnvironment();
    if (!m.device) {
        Log::Warning("audio: no sound device could be opened; the game runs silent");
        return false;
    }
    // Key and value pairs, ended by a single 0.
    ALCint attrs[] = {ALC_REFRESH, kRefreshHz, ALC_MAX_AUXILIARY_SENDS, kAuxiliarySends, 0};
    if (!m.MakeContext(attrs)) {
        Log::Warning("audio: the sound device refused a context; the game runs silent");
        Close();
        return false;
    }
    m.pauseDevice = Proc<LPALCDEVICEPAUSESOFT>(m.device, "alcDevicePauseSOFT");
    m.resumeDevice = Proc<LPALCDEVICERESUMESOFT>(m.device, "alcDeviceResumeSOFT");

    AudioOutputInfo& info = info_;
    info.mode = AudioMode::Device;
    info.device = alcGetString(m.device, ALC_DEVICE_SPECIFIER);
    ALCint freq = 0, refresh = 0;
    alcGetIntegerv(m.device, ALC_FREQUENCY, 1, &freq);
    alcGetIntegerv(m.device, ALC_REFRESH, 1, &refresh);
    info.frequency = freq;
    // Adding half the divisor rounds to nearest: 44100 Hz at refresh 43 gives 44121 / 43 = 1026,
    // where plain division would give 1025. A refresh of 0 skips the division.
    info.periodFrames = refresh > 0 ? (freq + refresh / 2) / refresh : 0;
    info.periods = gOurConfig ? kPeriods : 0;
    // For 441 frames, 3 periods and 44100 Hz this is 30 ms. With a user's configuration periods is
    // 0, so the figure is 0 too.
    if (freq > 0) info.bufferMs = 1000.0 * info.periodFrames * info.periods / freq;
    // Without this extension latencyMs keeps its -1. The library reports nanoseconds, so
    // 20,000,000 becomes 20 ms.
    if (alcIsExtensionPresent(m.device, "ALC_SOFT_device_clock")) {
        auto get = Proc<LPALCGETINTEGER64VSOFT>(m.device, "alcGetInteger64vSOFT");
        ALCint64SOFT latency = 0;
        if (get) get(m.device, ALC_DEVICE_LATENCY_SOFT, 1, &latency);
        info.latencyMs = static_cast<double>(latency) / 1e6;
    }
    if (info.periods > 0)
        Log::Info(
            "audio: '{}' at {} Hz, {} periods of {} frames ({:.1f} ms buffered), "
            "device latency {:.1f} ms",
            info.device, info.frequency, info.periods, info.periodFrames, info.bufferMs,
            info.latencyMs);
    else
        Log::Info(
            "audio: '{}' at {} Hz, periods of {} frames (their count is the user's "
            "configuration), device latency {:.1f} ms",
            info.device, info.frequency, info.periodFrames, info.latencyMs);
    return true;
}

bool OpenAlOutput::OpenLoopback(int rate) {
    Impl& m = *impl_;
    PrepareLibraryConfig();
    auto open = Proc<LPALCLOOPBACKOPENDEVICESOFT>(nullptr, "alcLoopbackOpenDeviceSOFT");
    auto supported =
        Proc<LPALCISRENDERFORMATSUPPORTEDSOFT>(nullptr, "alcIsRenderFormatSupportedSOFT");
    m.render = Proc<LPALCRENDERSAMPLESSOFT>(nullptr, "alcRenderSamplesSOFT");
    if (!alcIsExtensionPresent(nullptr, "ALC_SOFT_loopback") || !open || !m.render) {
        Log::Error("audio: the library has no loopback device; running silent");
        return false;
    }
    m.device = open(nullptr);
    ForgetLibraryConfig();
    // When the format query itself is missing, the format is taken as supported and context
    // creation decides.
    if (!m.device || (supported && !supported(m.device, rate, ALC_STEREO_SOFT, ALC_FLOAT_SOFT))) {
        Log::Error("audio: loopback at {} Hz stereo float is not available; running silent", rate);
        Close();
        return false;
    }
    // No limiter and no HRTF, so what a test reads back is the plain mix.
    ALCint attrs[] = {ALC_FORMAT_CHANNELS_SOFT,
                      ALC_STEREO_SOFT,
                      ALC_FORMAT_TYPE_SOFT,
                      ALC_FLOAT_SOFT,
                      ALC_FREQUENCY,
                      rate,
                      ALC_HRTF_SOFT,
                      ALC_FALSE,
                      ALC_OUTPUT_LIMITER_SOFT,
                      ALC_FALSE,
                      ALC_MAX_AUXILIARY_SENDS,
                      kAuxiliarySends,
                      0};
    if (!m.MakeContext(attrs)) {
        Log::Error("audio: the loopback device refused a context; running silent");
        Close();
        return false;
    }
    // Set only once the context is current; Render refuses to mix without it, and SetPaused uses
    // it to skip the device calls.
    m.loopback = true;
    info_.mode = AudioMode::Loopback;
    info_.device = "loopback";
    info_.frequency = rate;
    return true;
}

// The order matters: a context must not be current when it is destroyed, and its device is closed
// last. A current context that belongs to someone else is left alone. The handles are null
// afterwards, so a second call, such as the one from the destructor, does nothing harmful.
void OpenAlOutput::Close() {
    Impl& m = *impl_;
    if (m.context) {
        if (alcGetCurrentContext() == m.context) alcMakeContextCurrent(nullptr);
        alcDestroyContext(m.context);
    }
    if (m.device) alcCloseDevice(m.device);
    *impl_ = Impl{};
    info_ = AudioOutputInfo{};
}

void OpenAlOutput::SetPaused(bool paused) {
    Impl& m = *impl_;
    if (paused == paused_) return;
    // Recorded even with nothing open or in loopback, where this flag is the whole pause.
    paused_ = paused;
    if (!m.context || m.loopback) return;
    if (paused && m.pauseDevice) m.pauseDevice(m.device);
    if (!paused && m.resumeDevice) m.resumeDevice(m.device);
}

bool OpenAlOutput::Render(float* out, int frames) {
    Impl& m = *impl_;
    if (!m.context || !m.loopback) return false;
    // While paused out is not written at all and the result is still true, so the caller must pass
    // a zeroed buffer to get silence. Nothing is mixed, so the loopback voices do not advance
    // either.
    if (!paused_) m.render(m.device, out, frames);
    return true;
}
