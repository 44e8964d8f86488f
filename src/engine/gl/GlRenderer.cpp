#include "engine/gl/GlRenderer.h"

#include <malloc.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <map>
#include <string_view>
#include <typeindex>

#include <epoxy/gl.h>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

#include "engine/core/Engine.h"
#include "engine/gl/Drawer.h"
#include "engine/gl/FrameCopy.h"
#include "engine/gl/Frustum.h"
#include "engine/gl/GlMesh.h"
#include "engine/gl/GlShader.h"
#include "engine/gl/ImageFile.h"
#include "engine/gl/MeshData.h"
#include "engine/gl/MeshPrograms.h"
#include "engine/gl/RenderContext.h"
#include "engine/gl/RenderTarget.h"
#include "engine/gl/ScenePrefetch.h"
#include "engine/gl/Shaders.h"
#include "engine/gl/ShadowMap.h"
#include "engine/gl/ShownTextureSide.h"
#include "engine/gl/TextureCache.h"
#include "platform/Assets.h"
#include "platform/Camera.h"
#include "platform/GameObject.h"
#include "platform/Light.h"
#include "platform/Log.h"
#include "platform/Mesh.h"
#include "platform/MeshRenderer.h"
#include "platform/RenderSettings.h"
#include "platform/Screen.h"
#include "platform/World.h"

namespace {
// The renderer constructed last; a destructor clears it only if it still points to that renderer,
// so a newer one stays active.
GlRenderer* gActive = nullptr;

// The range check comes first because shifting by a negative count or by 32 and more is undefined.
// Mask 5 (binary 101) accepts layers 0 and 2 and refuses layer 1.
bool InMask(int mask, int layer) {
    return layer >= 0 && layer < 32 && (static_cast<unsigned>(mask) >> layer) & 1u;
}

Vector3 Rgb(const Color& c) {
    return Vector3(c.r, c.g, c.b);
}

// One renderer as the passes see it this frame.
struct Item {
    Renderer* renderer;
    Bounds bounds;
    int layer;
    const MeshRenderer* mesh;  // null for other kinds (their drawer draws them)
    Matrix4 model;
    bool inShadowMap = false;  // some of it lies where the shadow map reaches
};

// What makes two mesh renderers drawable in one instanced call.
struct BatchKey {
    const GlMesh* mesh;
    GLuint mainTexture;
    GLuint blendTexture;
    float blend;
    float specular;
    int variant;  // MeshVariant::Index()
    bool mirrored;
    auto Tie() const {
        return std::tie(mesh, mainTexture, blendTexture, blend, specular, variant, mirrored);
    }
    bool operator<(const BatchKey& o) const { return Tie() < o.Tie(); }
    bool operator==(const BatchKey& o) const { return Tie() == o.Tie(); }
};

// A mesh item and the batch it joins. Sorted by key, then by the item's place in the frame's
// list, each batch's items lie together in the order they were found.
struct Batched {
    BatchKey key;
    const Item* item;
    bool operator<(const Batched& o) const {
        if (key < o.key) return true;
        if (o.key < key) return false;
        // Comparing addresses gives the found order only because the items lie in one vector,
        // which must not grow while these pointers are in use.
        return item < o.item;
    }
};

// A shadow caster as the map saw it.
struct CasterState {
    const GlMesh* mesh;
    Matrix4 model;
    bool operator==(const CasterState& o) const { return mesh == o.mesh && model == o.model; }
};

// A box's extent in the light's clip space (an orthographic projection, so corners suffice).
struct LightSpan {
    LightSpan(const Matrix4& lightViewProj, const Bounds& b) {
        for (int i = 0; i < 8; ++i) {
            Vector3 c =
                b.center + b.extents * Vector3(i & 1 ? 1 : -1, i & 2 ? 1 : -1, i & 4 ? 1 : -1);
            Vector4 p = lightViewProj * Vector4(c, 1.0f);
            lo = glm::min(lo, Vector2(p));
            hi = glm::max(hi, Vector2(p));
            nearZ = std::fmin(nearZ, p.z);
            farZ = std::fmax(farZ, p.z);
        }
    }
    Vector2 lo{1e30f}, hi{-1e30f};
    float nearZ = 1e30f, farZ = -1e30f;
};

// A transparent item with its distance along the camera's view, worked out once.
struct Blended {
    const Item* item;
    float depth;
};

// Packs what may differ within a batch. The matrix is copied as it lies in memory, column by
// column, which is how GlMesh points its four matrix attributes at it.
InstanceData Instance(const Item& item) {
    InstanceData d{};
    std::memcpy(d.model, glm::value_ptr(item.model), sizeof d.model);
    const Material& m = item.renderer->material();
    d.color[0] = m.color.r;
    d.color[1] = m.color.g;
    d.color[2] = m.color.b;
    d.color[3] = m.color.a;
    d.uvTransform[0] = m.mainTextureScale.x;
    d.uvTransform[1] = m.mainTextureScale.y;
    d.uvTransform[2] = m.mainTextureOffset.x;
    d.uvTransform[3] = m.mainTextureOffset.y;
    return d;
}
}  // namespace

// The GL side: created on the first rendered frame, so a renderer without a context (headless
// visibility only) never touches GL.
class GlRendererImpl {
public:
    bool ready = false;
    // Each program is built the first time a frame needs it.
    MeshPrograms meshPrograms;
    GlShader shadowShader, skyShader;
    bool shadowShaderTried = false, skyShaderTried = false;
    int shadowTaps = 4;
    // The share of the window's side the cameras' picture has at most (see DetailScale).
    float detailScale = 1;
    std::map<std::string, std::unique_ptr<GlMesh>> meshes;
    GLuint instanceBuffer = 0;
    GLuint emptyVao = 0;
    // The cameras draw straight into the window when their picture is the window's size and
    // the window has a depth buffer like the target's; otherwise they draw into target. When
    // that is smaller than the window, the picture is scaled up with a filter straight into
    // the window, or into frame where it must be read back (a capture, a renderer that does
    // not present), and the canvas is drawn over it at the window's size, so its text stays
    // sharp (the cameras' text keeps its smooth SDF edges).
    RenderTarget target;
    RenderTarget frame{false};
    RenderTarget rehearsal;  // a few pixels: what a scene not yet shown is drawn into
    FrameCopy copy;
    bool windowDepth = false;  // the window's framebuffer has a 24-bit depth buffer
    bool scaled = false;
    bool composedInWindow = false;
    int windowWidth = 0, windowHeight = 0;
    int pictureWidth = 0, pictureHeight = 0;  // the last frame's
    LightState lights;
    ShadowMap shadowMap;
    TextureCache textures;

    // The frame's working lists, kept between frames and cleared, so a steady frame allocates
    // nothing for them.
    std::vector<GameObject*> objects;
    std::vector<GameObject*> rehearsedRoots;
    // The frame's working lists, kept between frames and cleared, so a steady frame allocates
    // nothing for them.
    std::vector<Item> items;
    std::vector<Camera*> cameras;
    std::vector<Batched> batched;
    std::vector<const Item*> others;
    std::vector<Blended> blended;
    std::vector<InstanceData> instances;

    // What the shadow map was last drawn from.
    bool shadowMapValid = false;
    Matrix4 casterLightViewProj{1.0f};
    std::vector<CasterState> casters, lastCasters;

    bool Init() {
        for (const std::string& name : Mesh::Names())
            meshes[name] = std::make_unique<GlMesh>(MeshData::Build(name));
        glGenBuffers(1, &instanceBuffer);
        glGenVertexArrays(1, &emptyVao);
        // Less depth than the target's would let surfaces close together fight where the
        // target keeps them apart, so such a window is drawn through the target.
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        GLint type = GL_NONE, depthBits = 0;
        glGetFramebufferAttachmentParameteriv(GL_FRAMEBUFFER, GL_DEPTH,
                                              GL_FRAMEBUFFER_ATTACHMENT_OBJECT_TYPE, &type);
        if (type != GL_NONE)
            glGetFramebufferAttachmentParameteriv(GL_FRAMEBUFFER, GL_DEPTH,
                                                  GL_FRAMEBUFFER_ATTACHMENT_DEPTH_SIZE, &depthBits);
        windowDepth = depthBits >= 24;
        Log::Info("Renderer on {} ({})", reinterpret_cast<const char*>(glGetString(GL_VERSION)),
                  reinterpret_cast<const char*>(glGetString(GL_RENDERER)));
        ready = true;
        return true;
    }

    // The program, built on first use; false (logged once by the build) when it does not build.
    static bool Ready(GlShader& shader, bool& tried, const char* name, const char* vertex,
                      const char* fragment) {
        if (shader.ok()) return true;
        if (tried) return false;
        tried = true;
        return shader.Build(name, vertex, fragment);
    }

    void Release() {
        meshPrograms.Release();
        shadowShader.Release();
        skyShader.Release();
        shadowShaderTried = skyShaderTried = false;
        shadowMapValid = false;
        meshes.clear();
        if (instanceBuffer) glDeleteBuffers(1, &instanceBuffer);
        if (emptyVao) glDeleteVertexArrays(1, &emptyVao);
        instanceBuffer = emptyVao = 0;
        target.Release();
        frame.Release();
        rehearsal.Release();
        copy.Release();
        shadowMap.Release();
        textures.Clear();
        ready = false;
    }

    // Uploads instances into the shared buffer, orphaning the old storage so the GPU may
    // still read the previous draw's data.
    void Upload(const InstanceData* data, std::size_t count) {
        glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(count * sizeof(InstanceData)), data,
                     GL_STREAM_DRAW);
    }

    // Draws batched (sorted first) one instanced call per key, with at most `most` instances;
    // before each call setState(key) readies the program (false: that batch cannot be drawn).
    // Returns the instances drawn.
    template <typename SetState>
    int DrawBatches(SetState setState, int& drawCalls, std::size_t most = SIZE_MAX) {
        std::sort(batched.begin(), batched.end());
        int drawn = 0;
        for (std::size_t first = 0; first < batched.size();) {
            const BatchKey& key = batched[first].key;
            std::size_t end = first;
            instances.clear();
            while (end < batched.size() && batched[end].key == key) {
                if (instances.size() < most) instances.push_back(Instance(*batched[end].item));
                ++end;
            }
            if (key.mesh && setState(key)) {
                Upload(instances.data(), instances.size());
                key.mesh->DrawInstanced(instanceBuffer, 0, static_cast<int>(instances.size()));
                ++drawCalls;
                drawn += static_cast<int>(instances.size());
            }
            first = end;
        }
        return drawn;
    }

    // Gives null for a mesh name that was not built in Init; the callers then skip the draw.
    const GlMesh* MeshOf(const MeshRenderer& r) const {
        auto it = meshes.find(r.mesh());
        return it == meshes.end() ? nullptr : it->second.get();
    }

    // shadowsOn: this frame has a shadow map. The camera's context tells how large the item's
    // textures may be shown.
    BatchKey KeyOf(const Item& item, bool shadowsOn, const RenderContext& ctx) {
        const Material& m = item.renderer->material();
        const float shown =
            ShownTextureSide(*ctx.camera, item.bounds, m.mainTextureScale, ctx.detailHeight);
        const TextureAsset* blendTex = m.FindTexture("_BlendTex");
        float blend =
            !blendTex || blendTex->empty() ? 0.0f : std::clamp(m.GetFloat("_Blend"), 0.0f, 1.0f);
        MeshVariant variant;
        variant.unlit = m.unlit;
        variant.blend = blend > 0;
        // A surface the map does not reach would only ever read "lit" from it.
        variant.shadowTaps =
            shadowsOn && item.renderer->receiveShadows && item.inShadowMap ? shadowTaps : 0;
        return BatchKey{MeshOf(*item.mesh),
                        textures.Get(m.mainTexture.name, TextureUse::World, shown),
                        blend > 0 ? textures.Get(blendTex->name, TextureUse::World, shown) : 0,
                        blend,
                        m.GetFloat("_Specular", 0.25f),
                        variant.Index(),
                        glm::determinant(Matrix4(item.model)) < 0};
    }
};

GlRenderer::GlRenderer() {
    gActive = this;
}

GlRenderer::~GlRenderer() {
    if (Engine* engine = Engine::Current()) engine->RemoveSubsystem(this);
    ReleaseGl();
    if (gActive == this) gActive = nullptr;
}

GlRenderer* GlRenderer::Active() {
    return gActive;
}

void GlRenderer::UpdateVisibility() {
    visibility_.Update();
}

bool GlRenderer::SoftwareRasteriser() {
    const auto* name = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    const std::string_view renderer = name ? name : "";
    for (std::string_view soft : {"llvmpipe", "softpipe", "SwiftShader", "Software Rasterizer"})
        if (renderer.find(soft) != std::string_view::npos) return true;
    return false;
}

void GlRenderer::NoteUse(const std::string& name, TextureUse use, float shownSide) {
    if (impl_)
        impl_->textures.NoteUse(name, use, shownSide);
    else
        usesBeforeGl_.push_back(UseBeforeGl{name, use, shownSide});
}

bool GlRenderer::DetailCapped() const {
    return renderScale_.pixelBudget() > 0 &&
           RenderSettings::renderScale() != RenderScaleChoice::Full;
}

float GlRenderer::DetailScale() const {
    // The picture's largest size, not the one frames running late have stepped down to: what a
    // texture is held at does not depend on how busy the machine was.
    const double pixels = static_cast<double>(std::max(Screen::width(), 1)) *
                          static_cast<double>(std::max(Screen::height(), 1));
    if (!DetailCapped() || renderScale_.pixelBudget() >= pixels) return 1.0f;
    return static_cast<float>(std::sqrt(renderScale_.pixelBudget() / pixels));
}

void GlRenderer::SetPixelBudget(double pixels) {
    renderScale_.SetPixelBudget(pixels);
    pixelBudgetChosen_ = true;
}

void GlRenderer::SetShadowMapSize(int texels) {
    // A power of two has a single bit set, so subtracting one clears it and sets all lower bits:
    // 1024 & 1023 is 0, while 1000 & 999 is 992 and is refused.
    if (texels < 256 || texels > 4096 || (texels & (texels - 1)) != 0) {
        Log::Error("Shadow map size {} refused: a power of two from 256 to 4096; keeping {}",
                   texels, shadowMapSize_);
        return;
    }
    shadowMapSize_ = texels;
    // Keeps the first rendered frame from replacing this size with the default for the GL driver.
    shadowMapChosen_ = true;
}

void GlRenderer::SetShadowTaps(int taps) {
    if (taps != 1 && taps != 4) {
        Log::Error("Shadow taps {} refused: 1 or 4; keeping {}", taps, shadowTaps_);
        return;
    }
    shadowTaps_ = taps;
    shadowTapsChosen_ = true;
}

// Only notes the path; the next Render that gets as far as drawing writes the file. Clearing
// captureWritten_ keeps an earlier success from being taken for this one, and a second request
// before that frame replaces the first.
void GlRenderer::RequestCapture(std::string pngPath) {
    capturePath_ = std::move(pngPath);
    captureWritten_ = false;
}

Image GlRenderer::ReadFrame() {
    if (!impl_ || !impl_->ready) return Image{};
    GlRendererImpl& gl = *impl_;
    if (!gl.scaled && gl.composedInWindow) {
        // Drawn straight into the window, whose buffer is gone after the swap: drawn again, as
        // it was, into the target, where it can be read.
        const RenderStats shown = stats_;
        readingBack_ = true;
        RenderFrame();
        readingBack_ = false;
        stats_ = shown;
    }
    if (!gl.scaled) return gl.target.Read();
    // The scaled picture went straight to the window, whose buffer is gone after the swap:
    // put it together again where it can be read.
    if (gl.composedInWindow || gl.frame.empty()) {
        gl.frame.Bind(gl.windowWidth, gl.windowHeight);
        ScaleUp();
        DrawOverlays();
        gl.composedInWindow = false;
    }
    return gl.frame.Read();
}

bool GlRenderer::drewInWindow() const {
    return impl_ && impl_->ready && !impl_->scaled && impl_->composedInWindow;
}

long long GlRenderer::targetPixels() const {
    return impl_ ? static_cast<long long>(impl_->target.width()) * impl_->target.height() : 0;
}

void GlRenderer::ReleaseGl() {
    pendingRoots_.clear();
    rehearsed_ = true;
    if (impl_) impl_->Release();
    impl_.reset();
    DrawRegistry::ReleaseAll();
}

void GlRenderer::Shutdown() {
    ReleaseGl();
}

void GlRenderer::Render() {
    if (renderOnlyOnCapture_ && capturePath_.empty()) return;
    const bool firstFrame = !impl_;
    ++framesRendered_;
    if (!impl_) {
        impl_ = std::make_unique<GlRendererImpl>();
        impl_->textures.SetDecoder(&decoder_);
        if (!impl_->Init()) Log::Error("Renderer: the shaders do not build; nothing is drawn");
        if (impl_->ready) {
            // A software rasteriser pays for every pixel and every shadow texel: half the shadow
            // map per side is a quarter of its cost, and at phone resolutions the soft edges
            // look alike; the cameras draw at most a budget of pixels.
            const bool software = SoftwareRasteriser();
            if (!shadowMapChosen_) shadowMapSize_ = software ? 1024 : 2048;
            if (!shadowTapsChosen_) shadowTaps_ = software ? 1 : 4;
            if (!pixelBudgetChosen_)
                renderScale_.SetPixelBudget(software ? RenderScale::kSoftwarePixelBudget : 0);
        }
        for (const UseBeforeGl& u : usesBeforeGl_)
            impl_->textures.NoteUse(u.name, u.use, u.shownSide);
        usesBeforeGl_.clear();
    }
    if (!impl_->ready) return;
    // On a capped budget the cameras rarely show a large texture's largest level; the player's
    // "full" draws every pixel, and with it every level. Headless captures decide alike.
    impl_->textures.SetWorldDetailCapped(DetailCapped());
    impl_->detailScale = DetailScale();
    impl_->shadowTaps = shadowTaps_;
    impl_->textures.SetFrame(framesRendered_);
    // The first frame needs all of its scene at once: its programs first, so the compiler's
    // tables are gone before its textures arrive.
    if (firstFrame) BuildPendingPrograms();
    GlRendererImpl& gl = *impl_;
    // A frame drawn in the window rehearses the next scene there, where its draws meet the
    // window's own buffer formats (a software rasteriser compiles a program for each), before
    // the frame clears the window; a frame drawn into the target rehearses after it.
    rehearseInWindow_ = DrawsInWindow(Screen::width(), Screen::height());
    if (rehearseInWindow_) PrepareStep(0.004);
    RenderFrame();
    if (presenting_ && !gl.composedInWindow) {
        const RenderTarget& shown = gl.scaled ? gl.frame : gl.target;
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        gl.copy.Draw(shown.colorTexture(), shown.width(), shown.height(), shown.width(),
                     shown.height());
    }
    if (!capturePath_.empty()) {
        std::string path = std::move(capturePath_);
        capturePath_.clear();
        captureWritten_ = WritePng(ReadFrame(), path);
        if (captureWritten_) Log::Info("Screenshot written to {}", path);
    }
    // A few milliseconds of the next scene's work each frame: a software rasteriser's frame
    // still fits its period.
    if (!rehearseInWindow_) PrepareStep(0.004);
    ReleaseCompilerWhenIdle();
    DropTexturesOfScenesGone();
}

void GlRenderer::PrefetchScene(std::string_view sceneName) {
    if (renderOnlyOnCapture_) return;
    for (const std::string& name : TexturesNamedBy(sceneName))
        decoder_.Request(name, Assets::GeneratedPath("textures/" + name + ".png"));
    guessed_ = true;
}

void GlRenderer::SceneUnloading() {
    // The scene that was being prepared is shown now (or another replaces the world): either
    // way its objects are no longer ours to draw ahead.
    pendingRoots_.clear();
    rehearsed_ = true;
}

void GlRenderer::SceneUnloaded() {
    if (renderOnlyOnCapture_) return;
    // A few of the next scene's frames, so what its overlays and lasting objects draw is seen;
    // soon enough that the scene before's textures are gone before those of a scene readied
    // behind a loading screen arrive.
    constexpr long long kFramesBeforeLettingGo = 3;
    keptTextures_ = std::move(upcomingTextures_);
    upcomingTextures_.clear();
    sweepSince_ = framesRendered_ + 1;
    sweepAt_ = framesRendered_ + kFramesBeforeLettingGo;
}

void GlRenderer::DropTexturesOfScenesGone() {
    if (sweepAt_ == 0 || framesRendered_ < sweepAt_) return;
    sweepAt_ = 0;
    const std::size_t bytes = impl_->textures.DropUnused(sweepSince_, keptTextures_);
    keptTextures_.clear();
    if (bytes == 0) return;
    // The driver's copies were large blocks: their pages go back to the system now.
    malloc_trim(0);
    Log::Debug("Textures of scenes no longer shown let go: {:.1f} MB",
               static_cast<double>(bytes) / (1 << 20));
}

bool GlRenderer::HoldsTexture(std::string_view name) const {
    return impl_ && impl_->textures.Has(name);
}

long long GlRenderer::texturesRead() const {
    return impl_ ? impl_->textures.reads() : 0;
}

void GlRenderer::SceneBuilt(const std::vector<GameObject*>& roots) {
    if (renderOnlyOnCapture_) return;
    pendingRoots_.clear();
    for (GameObject* root : roots) pendingRoots_.push_back(root->ref());
    rehearsed_ = false;
    std::vector<const MeshRenderer*> meshes;
    bool shadows = false;
    RenderNeeds canvas;  // what the overlays draw, at the window's size
    // How large the scene's cameras may show each of its textures, once the picture's size is
    // known (the first scene's are judged by its first frame).
    std::vector<const Camera*> cameras;
    std::vector<std::pair<const Renderer*, Drawer*>> drawn;  // by a drawer of their kind
    NameMap<float> shown;
    const float detailScale = impl_ ? DetailScale() : 0.0f;
    auto noteShown = [&](const std::string& name, const Renderer& r, Vector2 tiling) {
        float& most = shown[name];
        for (const Camera* camera : cameras)
            if (InMask(camera->cullingMask, r.gameObject().layer()))
                most = std::max(most, ShownTextureSide(*camera, r.bounds(), tiling,
                                                       camera->pixelRect().height * detailScale));
    };
    // What the scene shows from its first frame: hidden dialogs and panels load when shown, so
    // a scene holds only the textures it shows.
    std::vector<const GameObject*> open(roots.begin(), roots.end());
    while (!open.empty()) {
        const GameObject* o = open.back();
        open.pop_back();
        if (!o->activeSelf()) continue;
        for (const Transform* t : o->transform().children()) open.push_back(&t->gameObject());
        o->EachComponent<Light>([&](const Light* l) {
            if (l->type != LightType::Ambient && l->shadows) shadows = true;
        });
        o->EachComponent<Camera>([&](const Camera* c) {
            if (c->clearFlags == CameraClear::Skybox) pending_.sky = true;
            cameras.push_back(c);
        });
        o->EachComponent<Renderer>([&](const Renderer* r) {
            if (auto* mesh = dynamic_cast<const MeshRenderer*>(r)) {
                meshes.push_back(mesh);
            } else if (Drawer* drawer = DrawRegistry::Find(std::type_index(typeid(*r)))) {
                drawn.emplace_back(r, drawer);
            }
        });
        for (const auto& overlay : DrawRegistry::Overlays()) overlay->AddNeeds(*o, canvas);
    }
    if (shadows) pending_.shadow = true;
    for (const auto& [r, drawer] : drawn) {
        RenderNeeds own;
        drawer->AddNeeds(*r, own);
        for (const std::string& name : own.textures) {
            pending_.AddTexture(name);
            noteShown(name, *r, Vector2(1));
        }
        for (Drawer* d : own.drawers) RenderNeeds::AddOnce(pending_.drawers, d);
        for (OverlayDrawer* d : own.overlays) RenderNeeds::AddOnce(pending_.overlays, d);
        pending_.sky = pending_.sky || own.sky;
        pending_.shadow = pending_.shadow || own.shadow;
    }
    for (const MeshRenderer* mesh : meshes) {
        const Material& m = mesh->material();
        pending_.AddTexture(m.mainTexture.name);
        noteShown(m.mainTexture.name, *mesh, m.mainTextureScale);
        const TextureAsset* blendTex = m.FindTexture("_BlendTex");
        const bool blends = blendTex && !blendTex->empty();
        if (blends) {
            pending_.AddTexture(blendTex->name);
            noteShown(blendTex->name, *mesh, m.mainTextureScale);
        }
        // Lit receivers take the lookup where the map reaches them and go without elsewhere.
        for (bool blend : {false, true}) {
            if (blend && !blends) continue;
            RenderNeeds::AddOnce(pendingMeshes_, PendingMesh{m.unlit, blend, false});
            if (shadows && !m.unlit && mesh->receiveShadows)
                RenderNeeds::AddOnce(pendingMeshes_, PendingMesh{false, blend, true});
        }
    }
    // Who draws each texture decides the size it is held in: note it before any is handed over.
    for (const std::string& name : pending_.textures) {
        auto it = shown.find(name);
        NoteUse(name, TextureUse::World, it == shown.end() ? 0.0f : it->second);
    }
    for (const std::string& name : canvas.textures) {
        NoteUse(name, TextureUse::Canvas, 0);
        pending_.AddTexture(name);
    }
    for (OverlayDrawer* overlay : canvas.overlays) RenderNeeds::AddOnce(pending_.overlays, overlay);
    for (Drawer* drawer : canvas.drawers) RenderNeeds::AddOnce(pending_.drawers, drawer);
    // What a guess from the scene's file asked for and the scene does not show is dropped.
    if (guessed_) decoder_.KeepOnly(pending_.textures);
    guessed_ = false;
    for (const std::string& name : pending_.textures) RenderNeeds::AddOnce(upcomingTextures_, name);
    // Decoding starts now, on the decoder's thread.
    for (const std::string& name : pending_.textures) {
        if (impl_)
            impl_->textures.Prefetch(name);
        else
            decoder_.Request(name, Assets::GeneratedPath("textures/" + name + ".png"));
    }
    pending_.textures.clear();
}

bool GlRenderer::ReadyToShow() const {
    return renderOnlyOnCapture_ || (!preparing() && (rehearsed_ || pendingRoots_.empty()));
}

bool GlRenderer::programsPending() const {
    return !pendingMeshes_.empty() || !pending_.drawers.empty() || !pending_.overlays.empty() ||
           pending_.sky || pending_.shadow;
}

bool GlRenderer::preparing() const {
    return programsPending() || decoder_.Busy();
}

void GlRenderer::BuildPendingPrograms() {
    // Besides the scene's own: the copies to the window (the picture may be scaled at any
    // time; a window drawn in place copies a whole picture only for a capture) and the
    // overlays, which anything may show later (an ad's banner, a dialog).
    impl_->copy.BuildPrograms(!impl_->windowDepth);
    for (const auto& overlay : DrawRegistry::Overlays())
        RenderNeeds::AddOnce(pending_.overlays, overlay.get());
    while (programsPending()) PrepareStep(0);
    // The compiler's tables go before the textures arrive, whose copies take their place; the
    // freed memory goes back to the system after the frame (ReleaseCompilerWhenIdle).
    glReleaseShaderCompiler();
    preparedPrograms_ = true;
}

void GlRenderer::PrepareStep(double budgetSeconds) {
    if (!impl_ || !impl_->ready) return;
    GlRendererImpl& gl = *impl_;
    using Clock = std::chrono::steady_clock;
    const auto deadline =
        Clock::now() + std::chrono::duration_cast<Clock::duration>(
                           std::chrono::duration<double>(std::max(budgetSeconds, 0.0)));
    // One program, then more while there is time, then the textures that are decoded.
    bool first = true;
    auto more = [&] {
        const bool go = first || Clock::now() < deadline;
        first = false;
        return go;
    };
    while (more()) {
        if (!pendingMeshes_.empty()) {
            const PendingMesh m = pendingMeshes_.back();
            pendingMeshes_.pop_back();
            MeshVariant v;
            v.unlit = m.unlit;
            v.blend = m.blend;
            v.shadowTaps = m.shadowed ? shadowTaps_ : 0;
            gl.meshPrograms.Get(v);
            preparedPrograms_ = true;
        } else if (!pending_.drawers.empty()) {
            Drawer* drawer = pending_.drawers.back();
            pending_.drawers.pop_back();
            drawer->BuildPrograms();
            preparedPrograms_ = true;
        } else if (!pending_.overlays.empty()) {
            OverlayDrawer* overlay = pending_.overlays.back();
            pending_.overlays.pop_back();
            overlay->BuildPrograms();
            preparedPrograms_ = true;
        } else if (pending_.sky) {
            pending_.sky = false;
            GlRendererImpl::Ready(gl.skyShader, gl.skyShaderTried, "sky", shaders::kSkyVertex,
                                  shaders::kSkyFragment);
            preparedPrograms_ = true;
        } else if (pending_.shadow) {
            pending_.shadow = false;
            GlRendererImpl::Ready(gl.shadowShader, gl.shadowShaderTried, "shadow",
                                  shaders::kShadowVertex, shaders::kShadowFragment);
            preparedPrograms_ = true;
        } else {
            break;
        }
    }
    if (budgetSeconds > 0 && Clock::now() < deadline) gl.textures.UploadDecoded(deadline);
    // All there: draw the scene once where nobody sees it, a little each frame (what a pass
    // drew is compiled by the next, which gets further).
    if (budgetSeconds > 0 && !rehearsed_ && !preparing() && !pendingRoots_.empty()) {
        const RenderStats shown = stats_;
        rehearsalDeadline_ = Clock::now() + std::chrono::duration_cast<Clock::duration>(
                                                std::chrono::duration<double>(budgetSeconds * 1.5));
        // Through weak references: a load given up leaves nothing dangling here.
        std::vector<GameObject*>& roots = impl_->rehearsedRoots;
        roots.clear();
        for (const ObjectRef& ref : pendingRoots_)
            if (GameObject* root = ref.Get()) roots.push_back(root);
        rehearsed_ = roots.empty() || RenderFrame(&roots);
        stats_ = shown;
    }
}

void GlRenderer::ReleaseCompilerWhenIdle() {
    // Programs built on demand: once a second has passed without another.
    constexpr int kQuietFrames = 60;
    const long long builds = GlShader::buildCount();
    if (builds != buildsSeen_) {
        buildsSeen_ = builds;
        framesSinceBuild_ = 0;
    } else {
        ++framesSinceBuild_;
    }
    // Not before the first frame is on screen: start-up waits for nothing that can come later.
    if (builds == buildsAtRelease_ || programsPending() || framesRendered_ < 2) return;
    // A scene's gathered programs: as soon as the last is built.
    if (!preparedPrograms_ && framesSinceBuild_ < kQuietFrames) return;
    preparedPrograms_ = false;
    buildsAtRelease_ = builds;
    glReleaseShaderCompiler();
    malloc_trim(0);
}

void GlRenderer::ScaleUp() {
    GlRendererImpl& gl = *impl_;
    gl.copy.Draw(gl.target.colorTexture(), gl.target.width(), gl.target.height(), gl.windowWidth,
                 gl.windowHeight);
}

void GlRenderer::DrawOverlays() {
    GlRendererImpl& gl = *impl_;
    const int width = gl.windowWidth, height = gl.windowHeight;
    // Overlays (the canvas) lie over every camera's picture, in the window's pixels.
    if (DrawRegistry::Overlays().empty()) return;
    glViewport(0, 0, width, height);
    glDisable(GL_DEPTH_TEST);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glDepthMask(GL_FALSE);
    RenderContext ctx;
    ctx.projection =
        glm::ortho(0.0f, static_cast<float>(width), 0.0f, static_cast<float>(height), -1.0f, 1.0f);
    ctx.viewProjection = ctx.projection;
    ctx.viewportWidth = width;
    ctx.viewportHeight = height;
    ctx.lights = gl.lights;
    ctx.textures = &gl.textures;
    ctx.whiteTexture = gl.textures.white();
    ctx.drawCalls = &stats_.drawCalls;
    for (const auto& overlay : DrawRegistry::Overlays()) {
        overlay->DrawOverlay(ctx);
        glBindVertexArray(0);
    }
    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
    glEnable(GL_DEPTH_TEST);
}

bool GlRenderer::RenderFrame(const std::vector<GameObject*>* rehearsed) {
    GlRendererImpl& gl = *impl_;
    stats_ = RenderStats{};
    using Clock = std::chrono::steady_clock;
    // A rehearsal stops where its time is up; the next one finds what it drew compiled.
    auto late = [&] { return rehearsed && Clock::now() >= rehearsalDeadline_; };
    // One of each kind of draw is all the driver needs to see.
    const std::size_t rehearsalInstances = rehearsed ? 1 : SIZE_MAX;

    // What the frame draws. Gathering runs no scene code, so it walks the world's own list;
    // a rehearsal walks the shown objects of a scene that is not in the world yet.
    std::vector<GameObject*>& objects = gl.objects;
    objects.clear();
    if (rehearsed) {
        std::vector<GameObject*> open(rehearsed->begin(), rehearsed->end());
        while (!open.empty()) {
            GameObject* o = open.back();
            open.pop_back();
            if (!o->activeSelf() || o->destroyed()) continue;
            objects.push_back(o);
            for (const Transform* t : o->transform().children()) open.push_back(&t->gameObject());
        }
    } else {
        for (GameObject* o : World::ObjectList())
            if (!o->destroyed() && o->activeInHierarchy()) objects.push_back(o);
    }
    // Components of a scene not yet shown have not been enabled: their own switch is what counts.
    auto on = [&](const Component* c) {
        return rehearsed ? c->enabled() : c->isActiveAndEnabled();
    };

    // Lights: the first directional light that is on, and the sum of the ambient ones.
    LightState lights;
    const Light* sun = nullptr;
    bool anyAmbient = false;
    Color ambient{0, 0, 0, 1};
    for (GameObject* o : objects) {
        o->EachComponent<Light>([&](Light* l) {
            if (!on(l)) return;
            if (l->type == LightType::Ambient) {
                anyAmbient = true;
                ambient.r += l->color.r * l->intensity;
                ambient.g += l->color.g * l->intensity;
                ambient.b += l->color.b * l->intensity;
            } else if (!sun) {
                sun = l;
            }
        });
    }
    if (anyAmbient) lights.ambientColor = ambient;
    if (sun) {
        lights.direction = glm::normalize(sun->transform().forward());
        lights.directionalColor =
            Color(sun->color.r * sun->intensity, sun->color.g * sun->intensity,
                  sun->color.b * sun->intensity, 1);
    }

    std::vector<Item>& items = gl.items;
    items.clear();
    for (GameObject* o : objects) {
        o->EachComponent<Renderer>([&](Renderer* r) {
            if (!on(r)) return;
            auto* mesh = dynamic_cast<MeshRenderer*>(r);
            items.push_back(Item{r, r->bounds(), r->gameObject().layer(), mesh,
                                 mesh ? r->transform().localToWorld() : Matrix4(1.0f)});
        });
    }
    std::vector<Camera*>& cameras = gl.cameras;
    if (rehearsed) {
        cameras.clear();
        for (GameObject* o : objects)
            o->EachComponent<Camera>([&](Camera* c) {
                if (on(c)) cameras.push_back(c);
            });
        std::stable_sort(cameras.begin(), cameras.end(),
                         [](const Camera* a, const Camera* b) { return a->depth < b->depth; });
    } else {
        Camera::CollectCameras(cameras);
    }

    const int width = Screen::width(), height = Screen::height();
    int pictureWidth = kRehearsalSize, pictureHeight = kRehearsalSize;
    if (!rehearsed) {
        renderScale_.SetWindow(width, height);
        renderScale_.SetFull(RenderSettings::renderScale() == RenderScaleChoice::Full);
        std::tie(pictureWidth, pictureHeight) = renderScale_.PictureSize();
        if (pictureWidth != gl.pictureWidth || pictureHeight != gl.pictureHeight)
            Log::Debug("Cameras draw {}x{} pixels for the {}x{} window", pictureWidth,
                       pictureHeight, width, height);
        gl.pictureWidth = pictureWidth;
        gl.pictureHeight = pictureHeight;
        gl.scaled = pictureWidth != width || pictureHeight != height;
        gl.windowWidth = width;
        gl.windowHeight = height;
        gl.lights = lights;
    }
    RenderTarget& target = rehearsed ? gl.rehearsal : gl.target;
    const bool inWindow = rehearsed ? rehearseInWindow_ : DrawsInWindow(width, height);
    // Camera rectangles are in the window's pixels; the picture may have fewer.
    const double kx = static_cast<double>(pictureWidth) / width;
    const double ky = static_cast<double>(pictureHeight) / height;
    glDisable(GL_SCISSOR_TEST);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glFrontFace(GL_CW);

    // Shadows: casters are the lit opaque meshes some perspective camera may draw.
    Matrix4 lightViewProj(1.0f);
    bool shadowsOn = false;
    if (sun && sun->shadows) {
        int worldMask = 0;
        for (const Camera* c : cameras)
            if (!c->orthographic) worldMask |= c->cullingMask;
        gl.batched.clear();
        Bounds casterBox, litBox;
        bool anyCaster = false, anyLit = false;
        for (const Item& item : items) {
            if (!item.mesh || item.renderer->material().unlit || !InMask(worldMask, item.layer))
                continue;
            auto grow = [&](Bounds& box, bool& any) {
                if (!any) box = item.bounds;
                box.Encapsulate(item.bounds.min());
                box.Encapsulate(item.bounds.max());
                any = true;
            };
            grow(litBox, anyLit);
            if (!item.renderer->castShadows || item.renderer->material().transparent) continue;
            grow(casterBox, anyCaster);
            // Casters batch by mesh alone.
            BatchKey byMesh{};
            byMesh.mesh = gl.MeshOf(*item.mesh);
            gl.batched.push_back(Batched{byMesh, &item});
        }
        if (anyCaster && GlRendererImpl::Ready(gl.shadowShader, gl.shadowShaderTried, "shadow",
                                               shaders::kShadowVertex, shaders::kShadowFragment)) {
            shadowsOn = true;
            lightViewProj = ShadowMap::Fit(lights.direction, casterBox, litBox);
            // While nothing that casts has moved, the map drawn before still holds.
            gl.casters.clear();
            for (const Batched& b : gl.batched)
                gl.casters.push_back(CasterState{b.key.mesh, b.item->model});
            const bool same =
                !rehearsed && gl.shadowMapValid && gl.shadowMap.size() == shadowMapSize_ &&
                gl.casterLightViewProj == lightViewProj && gl.casters == gl.lastCasters;
            if (same) {
                stats_.shadowMapKept = true;
            } else {
                gl.shadowMap.Begin(shadowMapSize_);
                glDisable(GL_CULL_FACE);
                glEnable(GL_POLYGON_OFFSET_FILL);
                glPolygonOffset(2.0f, 4.0f);
                gl.shadowShader.Use();
                gl.shadowShader.Set("uLightViewProj", lightViewProj);
                stats_.shadowCasters += gl.DrawBatches([](const BatchKey&) { return true; },
                                                       stats_.drawCalls, rehearsalInstances);
                glDisable(GL_POLYGON_OFFSET_FILL);
                // A rehearsal's map is of another scene: the next frame draws its own.
                gl.shadowMapValid = !rehearsed;
                if (late()) return StopRehearsal();
                gl.casterLightViewProj = lightViewProj;
                std::swap(gl.casters, gl.lastCasters);
            }
            // Receivers the map cannot darken (beyond its edges, or nearer the light than any
            // caster) take the program without the lookup.
            float casterNear = 1e30f;
            for (const Batched& b : gl.batched)
                casterNear = std::fmin(casterNear, LightSpan(lightViewProj, b.item->bounds).nearZ);
            for (Item& item : items) {
                if (!item.mesh || !item.renderer->receiveShadows) continue;
                const LightSpan span = LightSpan(lightViewProj, item.bounds);
                item.inShadowMap = span.lo.x <= 1 && span.hi.x >= -1 && span.lo.y <= 1 &&
                                   span.hi.y >= -1 && span.nearZ <= 1 && span.farZ >= casterNear;
            }
        }
    }

    if (inWindow) {
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        if (!rehearsed && !gl.target.empty()) {
            // Drawn whole in the window: the target's colour and depth are not needed.
            gl.target.Release();
            malloc_trim(0);
        }
    } else {
        target.Bind(pictureWidth, pictureHeight);
    }
    glViewport(0, 0, pictureWidth, pictureHeight);
    glDepthMask(GL_TRUE);
    glClearColor(0, 0, 0, 1);
    // A rehearsal in the window clears only its corner; the frame after it clears the rest.
    if (rehearsed) {
        glScissor(0, 0, pictureWidth, pictureHeight);
        glEnable(GL_SCISSOR_TEST);
    }
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glDisable(GL_SCISSOR_TEST);

    for (const Camera* camera : cameras) {
        Rect px = camera->pixelRect();
        int vx = static_cast<int>(std::lround(px.x)), vy = static_cast<int>(std::lround(px.y));
        int vw = static_cast<int>(std::lround(px.width)),
            vh = static_cast<int>(std::lround(px.height));
        if (rehearsed) {
            vx = vy = 0;
            vw = vh = kRehearsalSize;
        } else if (gl.scaled) {
            // By the edges, so cameras that meet in the window still meet in the picture.
            vx = static_cast<int>(std::lround(px.x * kx));
            vy = static_cast<int>(std::lround(px.y * ky));
            vw = static_cast<int>(std::lround((px.x + px.width) * kx)) - vx;
            vh = static_cast<int>(std::lround((px.y + px.height) * ky)) - vy;
        }
        if (vw <= 0 || vh <= 0) continue;
        glViewport(vx, vy, vw, vh);
        glScissor(vx, vy, vw, vh);
        glEnable(GL_SCISSOR_TEST);

        RenderContext ctx;
        ctx.camera = camera;
        ctx.view = camera->viewMatrix();
        ctx.projection = camera->projectionMatrix();
        ctx.viewProjection = ctx.projection * ctx.view;
        ctx.cameraPosition = camera->transform().position();
        ctx.cameraForward = camera->transform().forward();
        ctx.viewportWidth = vw;
        ctx.viewportHeight = vh;
        ctx.detailHeight = camera->pixelRect().height * gl.detailScale;
        ctx.lights = lights;
        ctx.textures = &gl.textures;
        ctx.whiteTexture = gl.textures.white();
        ctx.drawCalls = &stats_.drawCalls;

        glDepthMask(GL_TRUE);
        switch (camera->clearFlags) {
            case CameraClear::Skybox:
                // The sky itself is drawn after the opaque pass, only where nothing covers it.
                glClear(GL_DEPTH_BUFFER_BIT);
                break;
            case CameraClear::SolidColor: {
                const Color& c = camera->backgroundColor;
                glClearColor(c.r, c.g, c.b, c.a);
                glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
                break;
            }
            case CameraClear::DepthOnly:
                glClear(GL_DEPTH_BUFFER_BIT);
                break;
            case CameraClear::Nothing:
                break;
        }

        // Opaque meshes go to batches, the other opaque kinds to their drawers, the transparent
        // ones to the back-to-front pass.
        Frustum frustum(ctx.viewProjection);
        gl.batched.clear();
        gl.others.clear();
        gl.blended.clear();
        for (const Item& item : items) {
            // A rehearsal draws what its cameras may come to see, not only what they see now.
            if (!InMask(camera->cullingMask, item.layer) ||
                (!rehearsed && !frustum.Intersects(item.bounds)))
                continue;
            if (item.renderer->material().transparent) {
                float depth = glm::dot(item.bounds.center - ctx.cameraPosition, ctx.cameraForward);
                // A box with no finite centre has no distance; it goes first, drawn under the rest.
                gl.blended.push_back(Blended{
                    &item, std::isfinite(depth) ? depth : std::numeric_limits<float>::max()});
            } else if (item.mesh) {
                gl.batched.push_back(Batched{gl.KeyOf(item, shadowsOn, ctx), &item});
            } else {
                gl.others.push_back(&item);
            }
        }

        // What is the same for every batch of this camera is set once per program, at its
        // first batch.
        std::array<bool, MeshPrograms::kCount> cameraUniformsSet{};
        bool interrupted = false;
        auto setMeshState = [&](const BatchKey& key) {
            if (late()) {
                interrupted = true;
                return false;
            }
            MeshPrograms::Program* p = gl.meshPrograms.Get(MeshVariant::FromIndex(key.variant));
            if (!p) return false;
            p->shader.Use();
            if (!cameraUniformsSet[static_cast<std::size_t>(key.variant)]) {
                cameraUniformsSet[static_cast<std::size_t>(key.variant)] = true;
                p->shader.Set(p->viewProj, ctx.viewProjection);
                p->shader.Set(p->lightViewProj, lightViewProj);
                p->shader.Set(p->lightDir, lights.direction);
                p->shader.Set(p->lightColor, Rgb(lights.directionalColor));
                p->shader.Set(p->ambient, Rgb(lights.ambientColor));
                p->shader.Set(p->cameraPos, ctx.cameraPosition);
                float texel =
                    gl.shadowMap.size() ? 1.0f / static_cast<float>(gl.shadowMap.size()) : 0;
                p->shader.Set(p->shadowTexel, Vector2(texel));
            }
            p->shader.Set(p->blend, key.blend);
            p->shader.Set(p->specular, key.specular);
            glActiveTexture(GL_TEXTURE0);
            glBindTexture(GL_TEXTURE_2D, key.mainTexture);
            if (key.blendTexture) {
                glActiveTexture(GL_TEXTURE1);
                glBindTexture(GL_TEXTURE_2D, key.blendTexture);
            }
            if (shadowsOn) {
                glActiveTexture(GL_TEXTURE2);
                glBindTexture(GL_TEXTURE_2D, gl.shadowMap.texture());
            }
            glActiveTexture(GL_TEXTURE0);
            glFrontFace(key.mirrored ? GL_CCW : GL_CW);
            return true;
        };
        auto drawOther = [&](const Item& item) {
            Drawer* drawer = DrawRegistry::Find(std::type_index(typeid(*item.renderer)));
            if (!drawer) return;
            drawer->Draw(*item.renderer, ctx);
            glBindVertexArray(0);
        };

        // Opaque: meshes grouped into instanced batches, then the other kinds.
        glDisable(GL_BLEND);
        glDepthMask(GL_TRUE);
        glEnable(GL_CULL_FACE);
        stats_.instances += gl.DrawBatches(setMeshState, stats_.drawCalls, rehearsalInstances);
        for (const Batched& b : gl.batched)
            if (MeshVariant::FromIndex(b.key.variant).shadowTaps > 0) ++stats_.shadowedInstances;
        glDisable(GL_CULL_FACE);
        glFrontFace(GL_CW);
        if (interrupted || late()) return StopRehearsal();
        for (const Item* item : gl.others) {
            drawOther(*item);
            if (late()) return StopRehearsal();
        }

        if (camera->clearFlags == CameraClear::Skybox &&
            GlRendererImpl::Ready(gl.skyShader, gl.skyShaderTried, "sky", shaders::kSkyVertex,
                                  shaders::kSkyFragment)) {
            glDepthMask(GL_FALSE);
            gl.skyShader.Use();
            gl.skyShader.Set("uInvViewProj", glm::inverse(ctx.viewProjection));
            gl.skyShader.Set("uZenith", Vector3(0.30f, 0.52f, 0.86f));
            gl.skyShader.Set("uHorizon", Vector3(0.80f, 0.88f, 0.96f));
            gl.skyShader.Set("uGround", Vector3(0.42f, 0.40f, 0.38f));
            glBindVertexArray(gl.emptyVao);
            glDrawArrays(GL_TRIANGLES, 0, 3);
            ++stats_.drawCalls;
        }

        // Transparent: by sorting order, then farthest first along the camera's view.
        // Ties keep the order the items were found in, as a stable sort would, without its
        // buffer.
        std::sort(gl.blended.begin(), gl.blended.end(), [](const Blended& a, const Blended& b) {
            if (a.item->renderer->sortingOrder != b.item->renderer->sortingOrder)
                return a.item->renderer->sortingOrder < b.item->renderer->sortingOrder;
            if (a.depth != b.depth) return a.depth > b.depth;
            return a.item < b.item;
        });
        glEnable(GL_BLEND);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        glDepthMask(GL_FALSE);
        for (const Blended& b : gl.blended) {
            if (late()) return StopRehearsal();
            const Item* item = b.item;
            if (!item->mesh) {
                drawOther(*item);
                continue;
            }
            BatchKey key = gl.KeyOf(*item, shadowsOn, ctx);
            if (!key.mesh) continue;
            glEnable(GL_CULL_FACE);
            if (!setMeshState(key)) {
                glDisable(GL_CULL_FACE);
                continue;
            }
            const InstanceData one = Instance(*item);
            gl.Upload(&one, 1);
            key.mesh->DrawInstanced(gl.instanceBuffer, 0, 1);
            glDisable(GL_CULL_FACE);
            ++stats_.drawCalls;
            ++stats_.instances;
            if (MeshVariant::FromIndex(key.variant).shadowTaps > 0) ++stats_.shadowedInstances;
        }
        glFrontFace(GL_CW);
        glDisable(GL_BLEND);
        glDepthMask(GL_TRUE);
    }
    glDisable(GL_SCISSOR_TEST);
    if (rehearsed) return true;

    // A smaller picture is scaled up into the window itself, unless it must be read back.
    gl.composedInWindow = inWindow;
    if (gl.scaled) {
        gl.composedInWindow = presenting_ && capturePath_.empty() && !readingBack_;
        if (gl.composedInWindow)
            glBindFramebuffer(GL_FRAMEBUFFER, 0);
        else
            gl.frame.Bind(width, height);
        ScaleUp();
    } else if (!gl.frame.empty()) {
        gl.frame.Release();  // drawn whole again: the window-sized buffer is not needed
    }
    DrawOverlays();
    glBindVertexArray(0);
    return true;
}

bool GlRenderer::DrawsInWindow(int width, int height) {
    if (!impl_->windowDepth || !presenting_ || !capturePath_.empty() || readingBack_) return false;
    renderScale_.SetWindow(width, height);
    renderScale_.SetFull(RenderSettings::renderScale() == RenderScaleChoice::Full);
    return renderScale_.PictureSize() == std::pair<int, int>(width, height);
}

bool GlRenderer::StopRehearsal() {
    // The state the next frame starts from.
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    glDepthMask(GL_TRUE);
    glFrontFace(GL_CW);
    glBindVertexArray(0);
    return false;
}

// Reads the picture of the last rendered frame at once, where RequestCapture waits for the next
// one. With no active renderer, or before its first frame, WritePng is handed an empty image and
// its result is returned.
bool CaptureScreenshot(const std::string& pngPath) {
    GlRenderer* renderer = GlRenderer::Active();
    Image frame = renderer ? renderer->ReadFrame() : Image{};
    return WritePng(frame, pngPath);
}
