#pragma once
// The campaign's generated levels, each a few lines of set pieces.
#include <vector>

#include "SceneText.h"

constexpr int kFirstGeneratedLevel = 11;
constexpr int kLastLevel = 76;

/// The objects of level n's scene (kFirstGeneratedLevel <= n <= kLastLevel).
Json CampaignLevel(int n);
/// The prefabs of the groups' surroundings, each an object tree named after its file.
std::vector<Json> CampaignStalls();
