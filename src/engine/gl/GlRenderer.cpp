/*
 * Draws the world's live renderers through its cameras into an off-screen target, then presents or
 * captures that picture. A frame gathers lights and items once, fills the shadow map from the sun,
 * and then for each camera culls the items and draws opaque meshes in instanced batches, other
 * opaque kinds through their drawers, the sky, and the transparent items back to front. Overlays
 * come last. The passes share the working lists in GlRendererImpl, and later passes hold pointers
 * into its item list, so that list must be complete before the first pass starts.
 */
#include "engine/gl/GlRenderer.h"

#include <algorithm>
#include <cmath>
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
#include "engine/gl/Frustum.h"
#include "engine/gl/GlMesh.h"
#include "engine/gl/GlShader.h"
#include "engine/gl/ImageFile.h"
#include "engine/gl/MeshData.h"
#include "engine/gl/RenderContext.h"
#include "engine/gl/RenderTarget.h"
#include "engine/gl/Shaders.h"
#include "engine/gl/ShadowMap.h"
#include "engine/gl/TextureCache.h"
#include "platform/Camera.h"
#include "platform/GameObject.h"
#include "platform/Light.h"
#include "platform/Log.h"
#include "platform/Mesh.h"
#include "platform/MeshRenderer.h"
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
};

// What makes two mesh renderers drawable in one instanced call.
struct BatchKey {
    const GlMesh* mesh;
    GLuint mainTexture;
    GLuint blendTexture;
    float blend;
    float specular;
    bool unlit;
    bool receiveShadows;
    bool mirrored;
    // Sorting and grouping both compare through this one tuple, so equal keys end up adjacent. A
    // new field that changes program or texture state must be added here, or items that differ in
    // it would share a draw. Colour and texture transform are left out because they travel per
    // instance.
    auto Tie() const {
        return std::tie(mesh, mainTexture, blendTexture, blend, specular, unlit, receiveShadows,
                        mirrored);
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
    GlShader meshShader, shadowShader, skyShader;
    std::map<std::string, std::unique_ptr<GlMesh>> meshes;
    GLuint instanceBuffer = 0;
    // Bound for the sky's triangle, which has no vertex attributes: a core profile context refuses
    // to draw without some vertex array bound.
    GLuint emptyVao = 0;
    RenderTarget target;
    ShadowMap shadowMap;
    TextureCache textures;

    // The mesh program's uniforms, looked up once when it is built.
    struct MeshUniforms {
        GlShader::Location viewProj, lightViewProj, lightDir, lightColor, ambient, cameraPos;
        GlShader::Location mainTex, blendTex, shadowMap, shadowTexel;
        GlShader::Location blend, specular, unlit, shadowOn;
    } meshUniforms;

    // The frame's working lists, kept between frames and cleared, so a steady frame allocates
    // nothing for them.
    std::vector<Item> items;
    std::vector<Camera*> cameras;
    std::vector<Batched> batched;
    std::vector<const Item*> others;
    std::vector<Blended> blended;
    std::vector<InstanceData> instances;

    // Stops at the first program that fails to build and leaves ready false, which is what Render
    // and ReadFrame check before they use anything here.
    bool Init() {
        if (!meshShader.Build("mesh", shaders::kMeshVertex, shaders::kMeshFragment) ||
            !shadowShader.Build("shadow", shaders::kShadowVertex, shaders::kShadowFragment) ||
            !skyShader.Build("sky", shaders::kSkyVertex, shaders::kSkyFragment))
            return false;
        MeshUniforms& u = meshUniforms;
        for (auto [location, name] : {std::pair{&u.viewProj, "uViewProj"},
                                      {&u.lightViewProj, "uLightViewProj"},
                                      {&u.lightDir, "uLightDir"},
                                      {&u.lightColor, "uLightColor"},
                                      {&u.ambient, "uAmbient"},
                                      {&u.cameraPos, "uCameraPos"},
                                      {&u.mainTex, "uMainTex"},
                                      {&u.blendTex, "uBlendTex"},
                                      {&u.shadowMap, "uShadowMap"},
                                      {&u.shadowTexel, "uShadowTexel"},
                                      {&u.blend, "uBlend"},
                                      {&u.specular, "uSpecular"},
                                      {&u.unlit, "uUnlit"},
                                      {&u.shadowOn, "uShadowOn"}})
            *location = meshShader.Locate(name);
        for (const std::string& name : Mesh::Names())
            meshes[name] = std::make_unique<GlMesh>(MeshData::Build(name));
        glGenBuffers(1, &instanceBuffer);
        glGenVertexArrays(1, &emptyVao);
        Log::Info("Renderer on {} ({})", reinterpret_cast<const char*>(glGetString(GL_VERSION)),
                  reinterpret_cast<const char*>(glGetString(GL_RENDERER)));
        ready = true;
        return true;
    }

    // Needs the GL context still current. The names go back to zero, so a second call does not
    // delete them again.
    void Release() {
        meshShader.Release();
        shadowShader.Release();
        skyShader.Release();
        meshes.clear();
        if (instanceBuffer) glDeleteBuffers(1, &instanceBuffer);
        if (emptyVao) glDeleteVertexArrays(1, &emptyVao);
        instanceBuffer = emptyVao = 0;
        target.Release();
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

    // Draws batched (sorted first) one instanced call per key; before each call
    // setState(key) readies the program. Returns the instances drawn.
    template <typename SetState>
    int DrawBatches(SetState setState, int& drawCalls) {
        std::sort(batched.begin(), batched.end());
        int drawn = 0;
        for (std::size_t first = 0; first < batched.size();) {
            const BatchKey& key = batched[first].key;
            std::size_t end = first;
            instances.clear();
            while (end < batched.size() && batched[end].key == key)
                instances.push_back(Instance(*batched[end++].item));
            if (key.mesh) {
                setState(key);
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

    BatchKey KeyOf(const Item& item) {
        const Material& m = item.renderer->material();
        const TextureAsset* blendTex = m.FindTexture("_BlendTex");
        // Without a usable blend texture the factor is forced to 0, so such materials share a key
        // whatever their _Blend says. It also means that blend > 0 below implies blendTex is not
        // null. A _Blend of 1.5 counts as 1.
        float blend =
            !blendTex || blendTex->empty() ? 0.0f : std::clamp(m.GetFloat("_Blend"), 0.0f, 1.0f);
        return BatchKey{MeshOf(*item.mesh),
                        textures.Get(m.mainTexture.name),
                        blend > 0 ? textures.Get(blendTex->name) : 0,
                        blend,
                        m.GetFloat("_Specular", 0.25f),
                        m.unlit,
                        item.renderer->receiveShadows,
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

int GlRenderer::DefaultShadowMapSize() {
    // A software rasteriser pays for every texel in memory and in the shadow pass; half the
    // size per side is a quarter of the cost, and at phone resolutions the soft edges look alike.
    const auto* name = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    // glGetString can return null, and a string_view must not be built from a null pointer.
    const std::string_view renderer = name ? name : "";
    for (std::string_view soft : {"llvmpipe", "softpipe", "SwiftShader", "Software Rasterizer"})
        if (renderer.find(soft) != std::string_view::npos) return 1024;
    return 2048;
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

// Only notes the path; the next Render that gets as far as drawing writes the file. Clearing
// captureWritten_ keeps an earlier success from being taken for this one, and a second request
// before that frame replaces the first.
void GlRenderer::RequestCapture(std::string pngPath) {
    capturePath_ = std::move(pngPath);
    captureWritten_ = false;
}

Image GlRenderer::ReadFrame() const {
    if (!impl_ || !impl_->ready) return Image{};
    return impl_->target.Read();
}

// Dropping impl_ makes the next Render build shaders, meshes and buffers anew, as a new context
// needs. The registered drawers are released even when nothing was rendered yet.
void GlRenderer::ReleaseGl() {
    if (impl_) impl_->Release();
    impl_.reset();
    DrawRegistry::ReleaseAll();
}

void GlRenderer::Shutdown() {
    ReleaseGl();
}

// In capture-only mode a frame without a pending request returns before any GL call. When Init
// fails, impl_ stays in place with ready false, so the build is not tried again, nor the error
// logged again, until ReleaseGl drops it.
void GlRenderer::Render() {
    if (renderOnlyOnCapture_ && capturePath_.empty()) return;
    if (!impl_) {
        impl_ = std::make_unique<GlRendererImpl>();
        if (!impl_->Init()) Log::Error("Renderer: the shaders do not build; nothing is drawn");
        if (!shadowMapChosen_ && impl_->ready) shadowMapSize_ = DefaultShadowMapSize();
    }
    if (!impl_->ready) return;
    RenderFrame();
    if (presenting_) impl_->target.Present();
    if (!capturePath_.empty()) {
        std::string path = std::move(capturePath_);
        // A moved-from string has no promised content, so it is emptied explicitly. The request is
        // thus used up even if writing fails, and is not repeated on the next frame.
        capturePath_.clear();
        captureWritten_ = WritePng(impl_->target.Read(), path);
        if (captureWritten_) Log::Info("Screenshot written to {}", path);
    }
}

void GlRenderer::RenderFrame() {
    GlRendererImpl& gl = *impl_;
    stats_ = RenderStats{};

    // Lights: the first directional light that is on, and the sum of the ambient ones.
    LightState lights;
    const Light* sun = nullptr;
    bool anyAmbient = false;
    Color ambient{0, 0, 0, 1};
    // Gathering runs no scene code, so it walks the world's own list.
    auto live = [](const GameObject* o) { return !o->destroyed() && o->activeInHierarchy(); };
    for (GameObject* o : World::ObjectList()) {
        if (!live(o)) continue;
        o->EachComponent<Light>([&](Light* l) {
            if (!l->isActiveAndEnabled()) return;
            // Ambient lights add up, each weighted by its intensity: two with red 0.2 at intensity
            // 1 and 0.1 at intensity 2 give 0.4. The alpha stays 1.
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
    // With no ambient light on, the value LightState starts with stays in force instead of black.
    if (anyAmbient) lights.ambientColor = ambient;
    if (sun) {
        lights.direction = glm::normalize(sun->transform().forward());
        lights.directionalColor =
            Color(sun->color.r * sun->intensity, sun->color.g * sun->intensity,
                  sun->color.b * sun->intensity, 1);
    }

    std::vector<Item>& items = gl.items;
    items.clear();
    for (GameObject* o : World::ObjectList()) {
        if (!live(o)) continue;
        o->EachComponent<Renderer>([&](Renderer* r) {
            if (!r->isActiveAndEnabled()) return;
            auto* mesh = dynamic_cast<MeshRenderer*>(r);
            // Bounds and matrix are read once here, so the shadow pass and the cameras work from
            // the same values. Kinds without a mesh get an identity matrix, as their drawer
            // receives the renderer itself.
            items.push_back(Item{r, r->bounds(), r->gameObject().layer(), mesh,
                                 mesh ? r->transform().localToWorld() : Matrix4(1.0f)});
        });
    }
    std::vector<Camera*>& cameras = gl.cameras;
    Camera::CollectCameras(cameras);

    const int width = Screen::width(), height = Screen::height();
    // A scissor left on would also cut off the clears and the shadow pass.
    glDisable(GL_SCISSOR_TEST);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    // Meshes are wound clockwise as seen from the front, the opposite of GL's default; mirrored
    // batches switch this for their own draw.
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
                // The first item replaces the box instead of joining it, so the box's initial
                // value does not stretch the result.
                if (!any) box = item.bounds;
                box.Encapsulate(item.bounds.min());
                box.Encapsulate(item.bounds.max());
                any = true;
            };
            // The lit box also takes in meshes that cast no shadow or are transparent, since those
            // may still receive one; the caster box takes only what is drawn into the map.
            grow(litBox, anyLit);
            if (!item.renderer->castShadows || item.renderer->material().transparent) continue;
            grow(casterBox, anyCaster);
            // Casters batch by mesh alone.
            BatchKey byMesh{};
            byMesh.mesh = gl.MeshOf(*item.mesh);
            gl.batched.push_back(Batched{byMesh, &item});
        }
        if (anyCaster) {
            shadowsOn = true;
            lightViewProj = ShadowMap::Fit(lights.direction, casterBox, litBox);
            gl.shadowMap.Begin(shadowMapSize_);
            glDisable(GL_CULL_FACE);
            glEnable(GL_POLYGON_OFFSET_FILL);
            // Pushes the stored depths away from the light, more so on slanted faces, so that lit
            // surfaces do not shadow themselves in stripes.
            glPolygonOffset(2.0f, 4.0f);
            gl.shadowShader.Use();
            gl.shadowShader.Set("uLightViewProj", lightViewProj);
            // The program was readied above and is the same for all batches, so there is no state
            // to set per key.
            stats_.shadowCasters += gl.DrawBatches([](const BatchKey&) {}, stats_.drawCalls);
            glDisable(GL_POLYGON_OFFSET_FILL);
        }
    }

    gl.target.Bind(width, height);
    glViewport(0, 0, width, height);
    // glClear writes depth only while the depth mask is on. The same holds for each camera's clear
    // below, which can follow the transparent pass of the camera before.
    glDepthMask(GL_TRUE);
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);

    for (const Camera* camera : cameras) {
        Rect px = camera->pixelRect();
        int vx = static_cast<int>(std::lround(px.x)), vy = static_cast<int>(std::lround(px.y));
        int vw = static_cast<int>(std::lround(px.width)),
            vh = static_cast<int>(std::lround(px.height));
        // A view that rounds to nothing is skipped: a width of 0.4 pixels becomes 0.
        if (vw <= 0 || vh <= 0) continue;
        glViewport(vx, vy, vw, vh);
        glScissor(vx, vy, vw, vh);
        // The viewport does not limit glClear, the scissor does; without it a camera covering half
        // the screen would wipe the other half too.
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
                // Keeps the colours drawn so far, so this camera's objects appear over the earlier
                // cameras' picture whatever their distance.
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
            if (!InMask(camera->cullingMask, item.layer) || !frustum.Intersects(item.bounds))
                continue;
            if (item.renderer->material().transparent) {
                // Distance along the view direction, not in a straight line: from a camera at the
                // origin looking along +z, a box centred at (3, 0, 10) has depth 10, not about
                // 10.4.
                float depth = glm::dot(item.bounds.center - ctx.cameraPosition, ctx.cameraForward);
                // A box with no finite centre has no distance; it goes first, drawn under the rest.
                gl.blended.push_back(Blended{
                    &item, std::isfinite(depth) ? depth : std::numeric_limits<float>::max()});
            } else if (item.mesh) {
                gl.batched.push_back(Batched{gl.KeyOf(item), &item});
            } else {
                gl.others.push_back(&item);
            }
        }

        // What is the same for every batch of this camera is set once, at its first batch.
        const GlRendererImpl::MeshUniforms& u = gl.meshUniforms;
        // A program keeps its uniforms between draws, so the camera's values are set once and
        // serve the transparent meshes too. The flag is local to the camera's turn, which makes
        // the next camera set its own.
        bool cameraUniformsSet = false;
        auto setMeshState = [&](const BatchKey& key) {
            gl.meshShader.Use();
            if (!cameraUniformsSet) {
                cameraUniformsSet = true;
                gl.meshShader.Set(u.viewProj, ctx.viewProjection);
                gl.meshShader.Set(u.lightViewProj, lightViewProj);
                gl.meshShader.Set(u.lightDir, lights.direction);
                gl.meshShader.Set(u.lightColor, Rgb(lights.directionalColor));
                gl.meshShader.Set(u.ambient, Rgb(lights.ambientColor));
                gl.meshShader.Set(u.cameraPos, ctx.cameraPosition);
                gl.meshShader.Set(u.mainTex, 0);
                gl.meshShader.Set(u.blendTex, 1);
                gl.meshShader.Set(u.shadowMap, 2);
                // The size of one shadow texel in texture coordinates: 1/2048 for a map of 2048. A
                // map with size 0 gives 0 and avoids the division.
                float texel =
                    gl.shadowMap.size() ? 1.0f / static_cast<float>(gl.shadowMap.size()) : 0;
                gl.meshShader.Set(u.shadowTexel, Vector2(texel));
            }
            gl.meshShader.Set(u.blend, key.blend);
            gl.meshShader.Set(u.specular, key.specular);
            gl.meshShader.Set(u.unlit, key.unlit ? 1.0f : 0.0f);
            gl.meshShader.Set(u.shadowOn, shadowsOn && key.receiveShadows ? 1.0f : 0.0f);
            glActiveTexture(GL_TEXTURE0);
            glBindTexture(GL_TEXTURE_2D, key.mainTexture);
            glActiveTexture(GL_TEXTURE1);
            // A key without a blend texture has blend 0, and the white texture merely keeps the
            // sampler bound to something valid.
            glBindTexture(GL_TEXTURE_2D, key.blendTexture ? key.blendTexture : ctx.whiteTexture);
            glActiveTexture(GL_TEXTURE2);
            glBindTexture(GL_TEXTURE_2D, gl.shadowMap.texture());
            // Unit 0 is made active again so that later code binding a texture without choosing a
            // unit does not replace the shadow map on unit 2.
            glActiveTexture(GL_TEXTURE0);
            glFrontFace(key.mirrored ? GL_CCW : GL_CW);
        };
        auto drawOther = [&](const Item& item) {
            // typeid on the dereferenced renderer gives its actual class, so a subclass needs a
            // drawer of its own. A kind without one is skipped silently.
            Drawer* drawer = DrawRegistry::Find(std::type_index(typeid(*item.renderer)));
            if (!drawer) return;
            drawer->Draw(*item.renderer, ctx);
            // Unbinding keeps later buffer and attribute calls from changing the drawer's vertex
            // array.
            glBindVertexArray(0);
        };

        // Opaque: meshes grouped into instanced batches, then the other kinds.
        glDisable(GL_BLEND);
        glDepthMask(GL_TRUE);
        glEnable(GL_CULL_FACE);
        stats_.instances += gl.DrawBatches(setMeshState, stats_.drawCalls);
        // Culling and winding go back to fixed values, since the last batch may have been a
        // mirrored one and the drawers should not depend on it.
        glDisable(GL_CULL_FACE);
        glFrontFace(GL_CW);
        for (const Item* item : gl.others) drawOther(*item);

        if (camera->clearFlags == CameraClear::Skybox) {
            // The sky is tested against the depth of the opaque objects but leaves that depth as
            // it is for the transparent pass.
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
        // Transparent surfaces are still hidden by opaque ones in front, but write no depth, so
        // they do not cut out other transparent items drawn after them.
        glDepthMask(GL_FALSE);
        for (const Blended& b : gl.blended) {
            const Item* item = b.item;
            if (!item->mesh) {
                drawOther(*item);
                continue;
            }
            // Meshes are drawn one at a time here: grouping them by key would break the
            // back-to-front order, which can alternate between meshes and other kinds.
            BatchKey key = gl.KeyOf(*item);
            if (!key.mesh) continue;
            glEnable(GL_CULL_FACE);
            setMeshState(key);
            const InstanceData one = Instance(*item);
            gl.Upload(&one, 1);
            key.mesh->DrawInstanced(gl.instanceBuffer, 0, 1);
            // Switched off after each mesh, so a drawer that follows finds culling off, as it does
            // in the opaque pass.
            glDisable(GL_CULL_FACE);
            ++stats_.drawCalls;
            ++stats_.instances;
        }
        glFrontFace(GL_CW);
        glDisable(GL_BLEND);
        glDepthMask(GL_TRUE);
    }
    glDisable(GL_SCISSOR_TEST);

    // Overlays (the canvas) lie over every camera's picture, in screen pixels.
    if (!DrawRegistry::Overlays().empty()) {
        glViewport(0, 0, width, height);
        glDisable(GL_DEPTH_TEST);
        glEnable(GL_BLEND);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        glDepthMask(GL_FALSE);
        RenderContext ctx;
        // Maps pixels to clip space with the origin at the bottom left: on a 1280 by 720 screen,
        // (0, 0) becomes (-1, -1) and (640, 360) becomes (0, 0).
        ctx.projection = glm::ortho(0.0f, static_cast<float>(width), 0.0f,
                                    static_cast<float>(height), -1.0f, 1.0f);
        ctx.viewProjection = ctx.projection;
        ctx.viewportWidth = width;
        ctx.viewportHeight = height;
        ctx.lights = lights;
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
    glBindVertexArray(0);
}

// Reads the picture of the last rendered frame at once, where RequestCapture waits for the next
// one. With no active renderer, or before its first frame, WritePng is handed an empty image and
// its result is returned.
bool CaptureScreenshot(const std::string& pngPath) {
    GlRenderer* renderer = GlRenderer::Active();
    Image frame = renderer ? renderer->ReadFrame() : Image{};
    return WritePng(frame, pngPath);
}
