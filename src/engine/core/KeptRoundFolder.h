#pragma once
// Where KeptRounds keeps its files: a folder beside the store. Empty keeps them in memory only
// (a store in memory, in tests), and setting it forgets what memory held.
#include <string>

void SetKeptRoundFolder(std::string folder);
