#pragma once
// Shader bodies of the extras drawers (GLSL 3.30 and ES 3.00 alike, built with GlShader).

namespace extras_shaders {
/// Position, uv and colour through a model-view-projection matrix (QuadBatch's layout).
extern const char* const kQuadVertex;
/// Texture times vertex colour (sprites, particles).
extern const char* const kTexturedFragment;
/// Signed-distance-field glyphs: coverage from the distance, antialiased over one pixel.
extern const char* const kSdfFragment;
}  // namespace extras_shaders
