#pragma once
// Menu tests use the one game fixture: the shipped scenes on a phone-shaped screen, clicks by
// button name and key taps through the scripted input, the scene changes as the trace records
// them.
#include "support/GameFixture.h"

using MenuTest = GameTest;
