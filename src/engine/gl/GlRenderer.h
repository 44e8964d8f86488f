#pragma once
// The OpenGL 3.3 core renderer (shaders kept to what OpenGL ES 3.0 accepts). As an engine
// subsystem it updates renderer visibility (pure math, no GL) and renders every camera in depth
// order: clear by the camera's flags, shadow map from the directional light, opaque meshes
// instanced by mesh and material, then the transparent pass back to front. It draws into its
// own framebuffer at the screen size, so captures read the last frame whatever the window did,
// and copies that to the window's framebuffer when presenting.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/EngineSubsystem.h"
#include "engine/gl/Image.h"
#include "engine/gl/RendererVisibility.h"

class GlRendererImpl;

/// Counters of the last rendered frame.
struct RenderStats {
    int drawCalls = 0;  // every glDraw* call, shadow pass included
    int instances = 0;  // mesh instances drawn, all cameras
    int shadowCasters = 0;
};

class GlRenderer : public EngineSubsystem {
public:
    /// Needs a current GL context when the first frame is rendered, not before; destroy it
    /// (or call ReleaseGl) while that context is still current.
    GlRenderer();
    ~GlRenderer() override;
    GlRenderer(const GlRenderer&) = delete;
    GlRenderer& operator=(const GlRenderer&) = delete;

    void UpdateVisibility() override;
    void Render() override;
    void Shutdown() override;

    /// Draws only frames that are captured (headless runs); off by default.
    void SetRenderOnlyOnCapture(bool on) { renderOnlyOnCapture_ = on; }
    /// Copies each frame to the default framebuffer (the window); on by default.
    void SetPresenting(bool on) { presenting_ = on; }
    /// Shadow map size in texels (a power of two, 256..4096); by default 2048, or 1024 on a
    /// software rasteriser.
    void SetShadowMapSize(int texels);
    /// Writes the next rendered frame to a PNG file at the end of its render step.
    void RequestCapture(std::string pngPath);
    /// Whether the last requested capture reached its file.
    bool captureWritten() const { return captureWritten_; }
    /// The last rendered frame (empty before the first one).
    Image ReadFrame() const;
    const RenderStats& stats() const { return stats_; }
    /// Frees every GL object while the context is still current (Shutdown does it too).
    void ReleaseGl();
    /// The renderer constructed last and still alive, or nullptr.
    static GlRenderer* Active();

private:
    void RenderFrame();
    static int DefaultShadowMapSize();

    std::unique_ptr<GlRendererImpl> impl_;
    RendererVisibility visibility_;
    RenderStats stats_;
    std::string capturePath_;
    int shadowMapSize_ = 2048;
    bool shadowMapChosen_ = false;
    bool renderOnlyOnCapture_ = false;
    bool presenting_ = true;
    bool captureWritten_ = false;
};

/// Writes the active renderer's last frame as a PNG, right way up; false (and a log line) when
/// there is no frame or the file cannot be written.
bool CaptureScreenshot(const std::string& pngPath);
