#include "engine/gl/GlRenderer.h"

#include <algorithm>
#include <cmath>
#include <cstring>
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
GlRenderer* gActive = nullptr;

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
    auto Tie() const {
        return std::tie(mesh, mainTexture, blendTexture, blend, specular, unlit, receiveShadows,
                        mirrored);
    }
    bool operator<(const BatchKey& o) const { return Tie() < o.Tie(); }
};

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
    GLuint emptyVao = 0;
    RenderTarget target;
    ShadowMap shadowMap;
    TextureCache textures;
    std::vector<InstanceData> instanceScratch;

    bool Init() {
        if (!meshShader.Build("mesh", shaders::kMeshVertex, shaders::kMeshFragment) ||
            !shadowShader.Build("shadow", shaders::kShadowVertex, shaders::kShadowFragment) ||
            !skyShader.Build("sky", shaders::kSkyVertex, shaders::kSkyFragment))
            return false;
        for (const std::string& name : Mesh::Names())
            meshes[name] = std::make_unique<GlMesh>(MeshData::Build(name));
        glGenBuffers(1, &instanceBuffer);
        glGenVertexArrays(1, &emptyVao);
        Log::Info("Renderer on {} ({})", reinterpret_cast<const char*>(glGetString(GL_VERSION)),
                  reinterpret_cast<const char*>(glGetString(GL_RENDERER)));
        ready = true;
        return true;
    }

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
    void Upload(const std::vector<InstanceData>& data) {
        glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.size() * sizeof(InstanceData)),
                     data.data(), GL_STREAM_DRAW);
    }

    const GlMesh* MeshOf(const MeshRenderer& r) const {
        auto it = meshes.find(r.mesh());
        return it == meshes.end() ? nullptr : it->second.get();
    }

    BatchKey KeyOf(const Item& item) {
        const Material& m = item.renderer->material();
        TextureAsset blendTex = m.GetTexture("_BlendTex");
        float blend = blendTex.empty() ? 0.0f : std::clamp(m.GetFloat("_Blend"), 0.0f, 1.0f);
        return BatchKey{MeshOf(*item.mesh),
                        textures.Get(m.mainTexture.name),
                        blend > 0 ? textures.Get(blendTex.name) : 0,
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
    const std::string_view renderer = name ? name : "";
    for (std::string_view soft : {"llvmpipe", "softpipe", "SwiftShader", "Software Rasterizer"})
        if (renderer.find(soft) != std::string_view::npos) return 1024;
    return 2048;
}

void GlRenderer::SetShadowMapSize(int texels) {
    if (texels < 256 || texels > 4096 || (texels & (texels - 1)) != 0) {
        Log::Error("Shadow map size {} refused: a power of two from 256 to 4096; keeping {}",
                   texels, shadowMapSize_);
        return;
    }
    shadowMapSize_ = texels;
    shadowMapChosen_ = true;
}

void GlRenderer::RequestCapture(std::string pngPath) {
    capturePath_ = std::move(pngPath);
    captureWritten_ = false;
}

Image GlRenderer::ReadFrame() const {
    if (!impl_ || !impl_->ready) return Image{};
    return impl_->target.Read();
}

void GlRenderer::ReleaseGl() {
    if (impl_) impl_->Release();
    impl_.reset();
    DrawRegistry::ReleaseAll();
}

void GlRenderer::Shutdown() {
    ReleaseGl();
}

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
    for (Light* l : World::FindObjectsOfType<Light>()) {
        if (!l->isActiveAndEnabled()) continue;
        if (l->type == LightType::Ambient) {
            anyAmbient = true;
            ambient.r += l->color.r * l->intensity;
            ambient.g += l->color.g * l->intensity;
            ambient.b += l->color.b * l->intensity;
        } else if (!sun) {
            sun = l;
        }
    }
    if (anyAmbient) lights.ambientColor = ambient;
    if (sun) {
        lights.direction = glm::normalize(sun->transform().forward());
        lights.directionalColor =
            Color(sun->color.r * sun->intensity, sun->color.g * sun->intensity,
                  sun->color.b * sun->intensity, 1);
    }

    std::vector<Item> items;
    for (Renderer* r : World::FindObjectsOfType<Renderer>()) {
        if (!r->isActiveAndEnabled()) continue;
        auto* mesh = dynamic_cast<MeshRenderer*>(r);
        items.push_back(Item{r, r->bounds(), r->gameObject().layer(), mesh,
                             mesh ? r->transform().localToWorld() : Matrix4(1.0f)});
    }
    std::vector<Camera*> cameras = Camera::allCameras();

    const int width = Screen::width(), height = Screen::height();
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
        std::map<const GlMesh*, std::vector<InstanceData>> casters;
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
            casters[gl.MeshOf(*item.mesh)].push_back(Instance(item));
        }
        if (anyCaster) {
            shadowsOn = true;
            lightViewProj = ShadowMap::Fit(lights.direction, casterBox, litBox);
            gl.shadowMap.Begin(shadowMapSize_);
            glDisable(GL_CULL_FACE);
            glEnable(GL_POLYGON_OFFSET_FILL);
            glPolygonOffset(2.0f, 4.0f);
            gl.shadowShader.Use();
            gl.shadowShader.Set("uLightViewProj", lightViewProj);
            for (auto& [mesh, instances] : casters) {
                gl.Upload(instances);
                mesh->DrawInstanced(gl.instanceBuffer, 0, static_cast<int>(instances.size()));
                ++stats_.drawCalls;
                stats_.shadowCasters += static_cast<int>(instances.size());
            }
            glDisable(GL_POLYGON_OFFSET_FILL);
        }
    }

    gl.target.Bind(width, height);
    glViewport(0, 0, width, height);
    glDepthMask(GL_TRUE);
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);

    for (const Camera* camera : cameras) {
        Rect px = camera->pixelRect();
        int vx = static_cast<int>(std::lround(px.x)), vy = static_cast<int>(std::lround(px.y));
        int vw = static_cast<int>(std::lround(px.width)),
            vh = static_cast<int>(std::lround(px.height));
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

        Frustum frustum(ctx.viewProjection);
        std::vector<const Item*> opaque, transparent;
        for (const Item& item : items) {
            if (!InMask(camera->cullingMask, item.layer) || !frustum.Intersects(item.bounds))
                continue;
            (item.renderer->material().transparent ? transparent : opaque).push_back(&item);
        }

        auto setMeshState = [&](const BatchKey& key) {
            gl.meshShader.Use();
            gl.meshShader.Set("uViewProj", ctx.viewProjection);
            gl.meshShader.Set("uLightViewProj", lightViewProj);
            gl.meshShader.Set("uLightDir", lights.direction);
            gl.meshShader.Set("uLightColor", Rgb(lights.directionalColor));
            gl.meshShader.Set("uAmbient", Rgb(lights.ambientColor));
            gl.meshShader.Set("uCameraPos", ctx.cameraPosition);
            gl.meshShader.Set("uMainTex", 0);
            gl.meshShader.Set("uBlendTex", 1);
            gl.meshShader.Set("uShadowMap", 2);
            gl.meshShader.Set("uBlend", key.blend);
            gl.meshShader.Set("uSpecular", key.specular);
            gl.meshShader.Set("uUnlit", key.unlit ? 1.0f : 0.0f);
            gl.meshShader.Set("uShadowOn", shadowsOn && key.receiveShadows ? 1.0f : 0.0f);
            float texel = gl.shadowMap.size() ? 1.0f / static_cast<float>(gl.shadowMap.size()) : 0;
            gl.meshShader.Set("uShadowTexel", Vector2(texel));
            glActiveTexture(GL_TEXTURE0);
            glBindTexture(GL_TEXTURE_2D, key.mainTexture);
            glActiveTexture(GL_TEXTURE1);
            glBindTexture(GL_TEXTURE_2D, key.blendTexture ? key.blendTexture : ctx.whiteTexture);
            glActiveTexture(GL_TEXTURE2);
            glBindTexture(GL_TEXTURE_2D, gl.shadowMap.texture());
            glActiveTexture(GL_TEXTURE0);
            glFrontFace(key.mirrored ? GL_CCW : GL_CW);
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
        std::map<BatchKey, std::vector<InstanceData>> batches;
        for (const Item* item : opaque)
            if (item->mesh) batches[gl.KeyOf(*item)].push_back(Instance(*item));
        glEnable(GL_CULL_FACE);
        for (auto& [key, instances] : batches) {
            if (!key.mesh) continue;
            setMeshState(key);
            gl.Upload(instances);
            key.mesh->DrawInstanced(gl.instanceBuffer, 0, static_cast<int>(instances.size()));
            ++stats_.drawCalls;
            stats_.instances += static_cast<int>(instances.size());
        }
        glDisable(GL_CULL_FACE);
        glFrontFace(GL_CW);
        for (const Item* item : opaque)
            if (!item->mesh) drawOther(*item);

        if (camera->clearFlags == CameraClear::Skybox) {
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
        auto depthOf = [&](const Item* i) {
            return glm::dot(i->bounds.center - ctx.cameraPosition, ctx.cameraForward);
        };
        std::stable_sort(transparent.begin(), transparent.end(), [&](const Item* a, const Item* b) {
            if (a->renderer->sortingOrder != b->renderer->sortingOrder)
                return a->renderer->sortingOrder < b->renderer->sortingOrder;
            return depthOf(a) > depthOf(b);
        });
        glEnable(GL_BLEND);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        glDepthMask(GL_FALSE);
        for (const Item* item : transparent) {
            if (!item->mesh) {
                drawOther(*item);
                continue;
            }
            BatchKey key = gl.KeyOf(*item);
            if (!key.mesh) continue;
            glEnable(GL_CULL_FACE);
            setMeshState(key);
            std::vector<InstanceData> one{Instance(*item)};
            gl.Upload(one);
            key.mesh->DrawInstanced(gl.instanceBuffer, 0, 1);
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

bool CaptureScreenshot(const std::string& pngPath) {
    GlRenderer* renderer = GlRenderer::Active();
    Image frame = renderer ? renderer->ReadFrame() : Image{};
    return WritePng(frame, pngPath);
}
