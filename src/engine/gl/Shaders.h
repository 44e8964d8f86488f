#pragma once
// The renderer's shader bodies (GLSL 3.30 and GLSL ES 3.00 alike; GlShader adds the header).
namespace shaders {
/// Meshes with per-instance model matrix, colour and texture offset/tiling; built with the
/// variant's defines in front (MESH_UNLIT, MESH_BLEND, MESH_SHADOW_TAPS; see Shaders.cpp).
extern const char* const kMeshVertex;
/// Lit or unlit surface: texture cross-fade, directional + ambient light, shadow lookup.
extern const char* const kMeshFragment;
/// Depth only, from the light.
extern const char* const kShadowVertex;
extern const char* const kShadowFragment;
/// A full-screen triangle with a sky gradient by view direction.
extern const char* const kSkyVertex;
extern const char* const kSkyFragment;
}  // namespace shaders
