#pragma once
// The scene the game starts in.
inline constexpr const char* kStartScene = "FirstScene";
