#pragma once
// Writes a SoundBuffer as a 16-bit PCM RIFF/WAVE file.
#include <string>

#include "SoundBuffer.h"

class WavWriter {
public:
    // Samples are clamped to -1..1 and rounded to the nearest 16-bit step. Returns false and fills
    // error when the buffer is malformed or the file cannot be written.
    static bool Write(const std::string& path, const SoundBuffer& sound, std::string& error);
};
