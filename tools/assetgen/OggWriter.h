#pragma once
// Writes a SoundBuffer as an Ogg Vorbis file: the long music loops, which as PCM would be most of
// the install.
#include <string>

#include "SoundBuffer.h"

class OggWriter {
public:
    // quality is Vorbis' VBR scale (-0.1..1). The encoder is seeded with a fixed serial number,
    // so the same sound always gives the same bytes. Returns false and fills error on failure.
    static bool Write(const std::string& path, const SoundBuffer& sound, float quality,
                      std::string& error);
};
