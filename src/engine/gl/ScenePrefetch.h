#pragma once
// A guess at the textures a scene will draw, made from its file before it is built (while the
// window is still opening), so they can start decoding: every string in the scene file, and in
// the prefab files it names, that names a texture file. The scene's own list, once it is built,
// replaces the guess.
#include <string>
#include <string_view>
#include <vector>

/// Texture names (files under the generated textures/) the scene's file and its prefabs
/// mention, in the order they first appear; none when the scene is unknown.
std::vector<std::string> TexturesNamedBy(std::string_view sceneName);
