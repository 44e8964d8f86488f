#pragma once
// The OpenGL 3.3 core renderer (shaders kept to what OpenGL ES 3.0 accepts). As an engine
// subsystem it updates renderer visibility (pure math, no GL) and renders every camera in depth
// order: clear by the camera's flags, shadow map from the directional light, opaque meshes
// instanced by mesh and material, then the transparent pass back to front. Where pixels are
// costly the cameras draw a smaller picture (RenderScale) into a framebuffer of its own, which
// is scaled up to the window with a filter, and the canvas is drawn over it at the window's
// size. A picture of the window's own size is drawn straight into the window (when it has a
// depth buffer), and then the renderer holds no framebuffer of that size. Captures read the
// last frame whatever the window did.
#include <chrono>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/EngineSubsystem.h"
#include "engine/gl/Image.h"
#include "engine/gl/RenderNeeds.h"
#include "engine/gl/RenderScale.h"
#include "engine/gl/RendererVisibility.h"
#include "engine/gl/TextureCache.h"
#include "engine/gl/TextureDecoder.h"
#include "platform/ObjectRef.h"

class GlRendererImpl;

/// Counters of the last rendered frame.
struct RenderStats {
    int drawCalls = 0;           // every glDraw* call, shadow pass included
    int instances = 0;           // mesh instances drawn, all cameras
    int shadowedInstances = 0;   // of those, drawn with a shadow lookup
    int shadowCasters = 0;       // drawn into the shadow map this frame
    bool shadowMapKept = false;  // nothing that casts had moved: the map drawn before served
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
    /// Gathers what the scene draws with: its textures start decoding on the decoder's thread
    /// at once, and its programs are built, and its textures handed to the driver, a few
    /// milliseconds a frame until it shows (what is still missing then is made on demand).
    /// Once all is ready the driver's shader compiler is let go. Not in runs that draw only
    /// their captures.
    void SceneBuilt(const std::vector<GameObject*>& roots) override;
    void SceneUnloading() override;
    /// The scene before is gone: a few frames into the next one, the textures that neither the
    /// next scene's shown objects name nor any of its frames drew are let go (a scene's
    /// textures are never needed by the next one unless it names or draws them; one asked for
    /// later is read again, as a hidden panel's is when first shown).
    void SceneUnloaded() override;
    /// A scene built in the background shows once its textures and programs are ready and it
    /// has been rehearsed.
    bool ReadyToShow() const override;
    /// Starts decoding the textures the scene's file names (a guess, before the scene is built
    /// and before there is a GL context); the scene's own list, once built, drops the rest.
    void PrefetchScene(std::string_view sceneName);
    /// Whether the driver holds a texture of that name (loaded, or known to be missing).
    bool HoldsTexture(std::string_view name) const;
    /// How many textures have been read from files and handed to the driver so far.
    long long texturesRead() const;
    /// Whether anything gathered for a scene is still to be made ready.
    bool preparing() const;
    /// Whether programs gathered for a scene are still to be built.
    bool programsPending() const;

    /// Draws only frames that are captured (headless runs); off by default.
    void SetRenderOnlyOnCapture(bool on) { renderOnlyOnCapture_ = on; }
    /// Copies each frame to the default framebuffer (the window); on by default.
    void SetPresenting(bool on) { presenting_ = on; }
    /// Shadow map size in texels (a power of two, 256..4096); by default 2048, or 1024 on a
    /// software rasteriser.
    void SetShadowMapSize(int texels);
    /// Shadow lookups per pixel: 4 filtered taps soften the edges, 1 costs a quarter; by
    /// default 4, or 1 on a software rasteriser.
    void SetShadowTaps(int taps);
    /// The most pixels the cameras draw with (0: the whole window); by default the whole window,
    /// or RenderScale::kSoftwarePixelBudget on a software rasteriser.
    void SetPixelBudget(double pixels);
    /// The scale of the cameras' picture; the window reports its frames' times to it.
    RenderScale& renderScale() { return renderScale_; }
    /// Writes the next rendered frame to a PNG file at the end of its render step.
    void RequestCapture(std::string pngPath);
    /// Whether the last requested capture reached its file.
    bool captureWritten() const { return captureWritten_; }
    /// The last rendered frame at the window's size (empty before the first one).
    Image ReadFrame();
    const RenderStats& stats() const { return stats_; }
    /// Whether the last frame's cameras drew straight into the window.
    bool drewInWindow() const;
    /// The pixels of the framebuffer the cameras draw into when not into the window (0 while
    /// none is held).
    long long targetPixels() const;
    /// Frees every GL object while the context is still current (Shutdown does it too).
    void ReleaseGl();
    /// The renderer constructed last and still alive, or nullptr.
    static GlRenderer* Active();

private:
    /// Draws the world's frame; or, given a scene's root objects built and not yet shown, draws
    /// that scene into a target of a few pixels, so that the driver builds what drawing it
    /// takes before it shows (a software rasteriser compiles a program for each combination
    /// of state at its first draw). A rehearsal stops at rehearsalDeadline_ and returns false.
    bool RenderFrame(const std::vector<GameObject*>* rehearsed = nullptr);
    /// Whether this frame's cameras draw straight into the window (a width x height one): their
    /// picture is its size, the window has depth, and nothing reads the frame back.
    bool DrawsInWindow(int width, int height);
    /// Leaves the GL state as a frame starts from; false.
    bool StopRehearsal();
    static constexpr int kRehearsalSize = 4;
    /// Scales the cameras' smaller picture up over the bound framebuffer.
    void ScaleUp();
    /// The overlays (the canvas) over the bound framebuffer, at the window's size.
    void DrawOverlays();
    static bool SoftwareRasteriser();
    /// Whether the cameras draw on a capped pixel budget (and textures only they draw may be
    /// held without their largest level), and the share of the window's side they draw at most.
    bool DetailCapped() const;
    /// Tells the texture cache who is going to draw a texture (kept until there is one).
    void NoteUse(const std::string& name, TextureUse use, float shownSide);
    float DetailScale() const;

    /// Does some of the gathered work, for about budgetSeconds (at least one piece).
    void PrepareStep(double budgetSeconds);

    /// Builds the programs gathered (all of them), then lets the driver's compiler go.
    void BuildPendingPrograms();
    /// Lets the driver free its shader compiler's tables (built again by the next build) and
    /// gives the freed memory back, once no program has been built for a while.
    void ReleaseCompilerWhenIdle();
    /// Lets the textures of scenes no longer shown go, once the time after a change has come.
    void DropTexturesOfScenesGone();

    // Before impl_, so its thread outlives the cache that takes from it.
    TextureDecoder decoder_;
    std::unique_ptr<GlRendererImpl> impl_;
    // Gathered for scenes about to show; mesh variants with a shadow lookup take the
    // renderer's taps when they are built.
    RenderNeeds pending_;
    struct PendingMesh {
        bool unlit, blend, shadowed;
        bool operator==(const PendingMesh&) const = default;
    };
    std::vector<PendingMesh> pendingMeshes_;
    long long buildsAtRelease_ = 0;
    int framesSinceBuild_ = 0;
    long long buildsSeen_ = 0;
    bool preparedPrograms_ = false;
    long long framesRendered_ = 0;
    // The scene being prepared, until it is shown or replaced; rehearsed when its programs
    // and textures are ready.
    std::vector<ObjectRef> pendingRoots_;
    bool rehearsed_ = true;
    bool guessed_ = false;  // textures were asked for from a scene's file
    // Textures named by scenes built since the last scene change, and those kept by the
    // letting-go that runs at sweepAt_ for the scene shown from sweepSince_.
    std::vector<std::string> upcomingTextures_;
    std::vector<std::string> keptTextures_;
    // Who draws the textures of scenes built before the GL context was there.
    struct UseBeforeGl {
        std::string name;
        TextureUse use;
        float shownSide;
    };
    std::vector<UseBeforeGl> usesBeforeGl_;
    long long sweepSince_ = 0;
    long long sweepAt_ = 0;
    std::chrono::steady_clock::time_point rehearsalDeadline_;
    RendererVisibility visibility_;
    RenderScale renderScale_;
    RenderStats stats_;
    std::string capturePath_;
    int shadowMapSize_ = 2048;
    bool shadowMapChosen_ = false;
    bool pixelBudgetChosen_ = false;
    int shadowTaps_ = 4;
    bool shadowTapsChosen_ = false;
    bool renderOnlyOnCapture_ = false;
    bool presenting_ = true;
    bool rehearseInWindow_ = false;
    bool readingBack_ = false;  // the last frame is drawn again where it can be read
    bool captureWritten_ = false;
};

/// Writes the active renderer's last frame as a PNG, right way up; false (and a log line) when
/// there is no frame or the file cannot be written.
bool CaptureScreenshot(const std::string& pngPath);
