#pragma once
// A generated sound and the file name (without extension) it is written under.
#include <string>

#include "SoundBuffer.h"

struct NamedSound {
    std::string name;
    SoundBuffer sound;
};
