/*
 * Maps what a surface needs to one of a fixed set of shader programs and builds that program on
 * first request. Index folds a variant into an array slot, and Get returns the slot's program, or
 * compiles it with matching #defines, looks up its uniforms and assigns its texture units. Release
 * empties the slots, after which Get builds again.
 */
#include "engine/gl/MeshPrograms.h"

#include <string>

#include <fmt/core.h>

#include "engine/gl/Shaders.h"

int MeshVariant::Index() const {
    // Unlit surfaces take no shadow; the taps are 0, 1 or 4.
    const int taps = unlit ? 0 : (shadowTaps >= 4 ? 2 : shadowTaps > 0 ? 1 : 0);
    // Bit 0 is unlit, bit 1 is blend, and the tap class counts in fours: lit, blended, 4 taps
    // gives 0 + 2 + 4 * 2 = 10. FromIndex undoes it: 10 / 4 = 2 means 4 taps, and bit 1 is set.
    return (unlit ? 1 : 0) + (blend ? 2 : 0) + 4 * taps;
}

MeshVariant MeshVariant::FromIndex(int index) {
    MeshVariant v;
    v.unlit = (index & 1) != 0;
    v.blend = (index & 2) != 0;
    const int taps = index / 4;
    v.shadowTaps = taps == 2 ? 4 : taps;
    return v;
}

MeshPrograms::Program* MeshPrograms::Get(const MeshVariant& variant) {
    Program& p = programs_[static_cast<std::size_t>(variant.Index())];
    if (p.shader.ok()) return &p;
    if (p.tried) return nullptr;
    // Set before building, so a failure is remembered and later calls return nullptr without
    // compiling or logging again.
    p.tried = true;
    // Must fold taps just as Index does, because variants that share a slot share the program: 2
    // or 3 taps become 1.
    const int taps = variant.unlit ? 0
                                   : (variant.shadowTaps >= 4  ? 4
                                      : variant.shadowTaps > 0 ? 1
                                                               : 0);
    const std::string defines =
        fmt::format("#define MESH_UNLIT {}\n#define MESH_BLEND {}\n#define MESH_SHADOW_TAPS {}\n",
                    variant.unlit ? 1 : 0, variant.blend ? 1 : 0, taps);
    const std::string vertex = defines + shaders::kMeshVertex;
    const std::string fragment = defines + shaders::kMeshFragment;
    const std::string name = fmt::format(
        "mesh ({}{}{})", variant.unlit ? "unlit" : "lit", variant.blend ? ", cross-fade" : "",
        taps ? fmt::format(", {} shadow tap{}", taps, taps > 1 ? "s" : "") : "");
    if (!p.shader.Build(name, vertex.c_str(), fragment.c_str())) return nullptr;
    // Locations hold for one link only, so they are fetched after each build. A uniform this
    // variant lacks gets -1, and setting it does nothing.
    for (auto [location, uniform] : {std::pair{&p.viewProj, "uViewProj"},
                                     {&p.lightViewProj, "uLightViewProj"},
                                     {&p.lightDir, "uLightDir"},
                                     {&p.lightColor, "uLightColor"},
                                     {&p.ambient, "uAmbient"},
                                     {&p.cameraPos, "uCameraPos"},
                                     {&p.mainTex, "uMainTex"},
                                     {&p.blendTex, "uBlendTex"},
                                     {&p.shadowMap, "uShadowMap"},
                                     {&p.shadowTexel, "uShadowTexel"},
                                     {&p.blend, "uBlend"},
                                     {&p.specular, "uSpecular"}})
        *location = p.shader.Locate(uniform);
    // The texture units never change.
    p.shader.Use();
    p.shader.Set(p.mainTex, 0);
    p.shader.Set(p.blendTex, 1);
    p.shader.Set(p.shadowMap, 2);
    return &p;
}

void MeshPrograms::Release() {
    for (Program& p : programs_) {
        p.shader.Release();
        p.tried = false;
    }
}
