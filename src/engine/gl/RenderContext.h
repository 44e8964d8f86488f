#pragma once
// What a drawer sees while one camera renders: the camera, its matrices, the lights and the
// shared texture cache. Valid only during the Draw call it is passed to.
#include <cstdint>

#include "platform/Math.h"

class Camera;
class TextureCache;

struct LightState {
    Vector3 direction{0, -1, 0};         // where the directional light shines to, normalised
    Color directionalColor{0, 0, 0, 1};  // colour times intensity; black when there is none
    Color ambientColor{0.4f, 0.4f, 0.4f, 1};
};

struct RenderContext {
    const Camera* camera = nullptr;
    Matrix4 view{1.0f};
    Matrix4 projection{1.0f};
    Matrix4 viewProjection{1.0f};
    Vector3 cameraPosition{0};
    Vector3 cameraForward{0, 0, 1};
    int viewportWidth = 1;  // pixels
    int viewportHeight = 1;
    /// The camera's height in pixels at the picture's largest scale: how large a texture may
    /// be shown is judged by it (ShownTextureSide), the same however busy the machine is.
    float detailHeight = 0;
    LightState lights;
    TextureCache* textures = nullptr;
    /// The GL texture name of a 1x1 white texture, for drawers that need "no texture".
    std::uint32_t whiteTexture = 0;
    /// The frame's draw-call count: a drawer adds one per glDraw* call it makes.
    int* drawCalls = nullptr;
};
