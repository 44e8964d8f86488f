#include "engine/openal/AlsaMessages.h"

#include <alsa/asoundlib.h>

#include <cstdarg>
#include <cstdio>
#include <cstdlib>

#include "platform/Log.h"

namespace {
bool gSetLogLevel = false;

void AlsaToLog(const char* file, int line, const char* function, int err, const char* fmt, ...) {
    char text[512];
    va_list args;
    va_start(args, fmt);
    std::vsnprintf(text, sizeof text, fmt, args);
    va_end(args);
    Log::Debug("audio: ALSA {}:{} ({}): {}{}{}", file ? file : "?", line, function ? function : "?",
               text, err ? ": " : "", err ? snd_strerror(err) : "");
}
}  // namespace

void QuietSoundLibraryMessages() {
    static bool done = false;
    if (done) return;
    done = true;
    // OpenAL Soft loads the same libasound, so the handler reaches its device probe too.
    snd_lib_error_set_handler(AlsaToLog);
    // OpenAL Soft reads its log level once, at its first call; a user's own setting wins.
    if (const char* user = std::getenv("ALSOFT_LOGLEVEL"); !user || !*user) {
        ::setenv("ALSOFT_LOGLEVEL", "0", 1);
        gSetLogLevel = true;
    }
}

void RestoreSoundLibraryEnvironment() {
    if (!gSetLogLevel) return;
    ::unsetenv("ALSOFT_LOGLEVEL");
    gSetLogLevel = false;
}
