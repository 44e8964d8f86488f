/*
 * Holds the GLSL bodies of three vertex and fragment pairs: mesh, shadow and sky. They carry no
 * version line, so one has to be put in front before they compile. The mesh and shadow vertex
 * stages read the model matrix as four columns from the same locations, 3 to 6, so one vertex
 * layout can feed both. The mesh stage projects each point with uLightViewProj to look it up in
 * the shadow map, so it needs the same matrix the shadow pass drew with.
 */
#include "engine/gl/Shaders.h"

namespace shaders {
// The mesh program comes in variants, chosen by defines put in front of both bodies: MESH_UNLIT
// (the texture and colour only), MESH_BLEND (cross-fade to a second texture) and
// MESH_SHADOW_TAPS (0: no shadow lookup; 1: one filtered tap; 4: four, for softer edges). A
// software rasteriser runs every line of a shader for every pixel whatever a branch decides, so
// what a surface does not use is left out of its program rather than skipped at run time.
const char* const kMeshVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 aModel0;
layout(location = 4) in vec4 aModel1;
layout(location = 5) in vec4 aModel2;
layout(location = 6) in vec4 aModel3;
layout(location = 7) in vec4 aColor;
layout(location = 8) in vec4 aUvTransform;
uniform mat4 uViewProj;
out vec2 vUv;
out vec4 vColor;
#if !MESH_UNLIT
out vec3 vNormal;
out vec3 vWorld;
#endif
#if MESH_SHADOW_TAPS > 0
uniform mat4 uLightViewProj;
out vec4 vShadow;
#endif
void main() {
    mat4 model = mat4(aModel0, aModel1, aModel2, aModel3);
    vec4 world = model * vec4(aPosition, 1.0);
#if !MESH_UNLIT
    // Normals of a rotated and scaled mesh: divide by the squared axis scales, then rotate.
    mat3 m = mat3(model);
    vec3 s2 = vec3(dot(m[0], m[0]), dot(m[1], m[1]), dot(m[2], m[2]));
    vNormal = m * (aNormal / max(s2, vec3(1e-8)));
    vWorld = world.xyz;
#endif
    vUv = aUv * aUvTransform.xy + aUvTransform.zw;
    vColor = aColor;
#if MESH_SHADOW_TAPS > 0
    vShadow = uLightViewProj * world;
#endif
    gl_Position = uViewProj * world;
}
)";

const char* const kMeshFragment = R"(
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uMainTex;
#if MESH_BLEND
uniform sampler2D uBlendTex;
uniform float uBlend;
#endif
#if !MESH_UNLIT
in vec3 vNormal;
in vec3 vWorld;
uniform float uSpecular;
uniform vec3 uLightDir;
uniform vec3 uLightColor;
uniform vec3 uAmbient;
uniform vec3 uCameraPos;
#endif
#if MESH_SHADOW_TAPS > 0
in vec4 vShadow;
uniform sampler2DShadow uShadowMap;
uniform vec2 uShadowTexel;
#endif
out vec4 fragColor;

#if MESH_SHADOW_TAPS > 0
float Shadow(float ndl) {
    vec3 p = vShadow.xyz / vShadow.w * 0.5 + 0.5;
    if (p.x < 0.0 || p.x > 1.0 || p.y < 0.0 || p.y > 1.0 || p.z > 1.0) return 1.0;
    // Surfaces turned away from the light need more bias.
    float bias = mix(0.0015, 0.004, 1.0 - ndl);
#if MESH_SHADOW_TAPS == 1
    // One tap, filtered by the sampler between the four nearest texels.
    return texture(uShadowMap, vec3(p.xy, p.z - bias));
#else
    // Four filtered taps soften the edge.
    float lit = 0.0;
    lit += texture(uShadowMap, vec3(p.xy + vec2(-0.75, -0.75) * uShadowTexel, p.z - bias));
    lit += texture(uShadowMap, vec3(p.xy + vec2(0.75, -0.75) * uShadowTexel, p.z - bias));
    lit += texture(uShadowMap, vec3(p.xy + vec2(-0.75, 0.75) * uShadowTexel, p.z - bias));
    lit += texture(uShadowMap, vec3(p.xy + vec2(0.75, 0.75) * uShadowTexel, p.z - bias));
    return lit * 0.25;
#endif
}
#endif

void main() {
    vec4 base = texture(uMainTex, vUv);
#if MESH_BLEND
    base = mix(base, texture(uBlendTex, vUv), uBlend);
#endif
    base *= vColor;
#if MESH_UNLIT
    fragColor = base;
#else
    vec3 n = normalize(vNormal);
    if (!gl_FrontFacing) n = -n;
    vec3 l = -uLightDir;
    float ndl = max(dot(n, l), 0.0);
#if MESH_SHADOW_TAPS > 0
    float shadow = Shadow(ndl);
#else
    float shadow = 1.0;
#endif
    vec3 v = normalize(uCameraPos - vWorld);
    vec3 h = normalize(l + v);
    float highlight = ndl > 0.0 ? pow(max(dot(n, h), 0.0), 40.0) * uSpecular : 0.0;
    // A little more ambient from above than from below keeps unlit sides readable.
    vec3 ambient = uAmbient * (0.85 + 0.15 * n.y);
    vec3 color = base.rgb * (ambient + uLightColor * ndl * shadow) + uLightColor * highlight * shadow;
    fragColor = vec4(color, base.a);
#endif
}
)";

// Applies model and light matrices in the same order as kMeshVertex does for vShadow, so the
// stored and the compared depths belong to the same point. The locations must stay equal to the
// mesh's.
const char* const kShadowVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 3) in vec4 aModel0;
layout(location = 4) in vec4 aModel1;
layout(location = 5) in vec4 aModel2;
layout(location = 6) in vec4 aModel3;
uniform mat4 uLightViewProj;
void main() {
    gl_Position = uLightViewProj * mat4(aModel0, aModel1, aModel2, aModel3) * vec4(aPosition, 1.0);
}
)";

// Writes no colour: depth is stored by the fixed part of the pipeline. GLSL ES programs still need
// a fragment stage to link.
const char* const kShadowFragment = R"(
void main() {}
)";

// Needs no vertex buffer, just a draw of three vertices: ids 0, 1 and 2 give (-1,-1), (3,-1) and
// (-1,3), a triangle that covers the whole screen. With z equal to w the sky lies at depth 1.0, so
// a depth test against a buffer cleared to 1.0 must let equal depths pass.
const char* const kSkyVertex = R"(
out vec2 vNdc;
void main() {
    vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2)) * 2.0 - 1.0;
    vNdc = p;
    gl_Position = vec4(p, 1.0, 1.0);
}
)";

const char* const kSkyFragment = R"(
in vec2 vNdc;
uniform mat4 uInvViewProj;
uniform vec3 uZenith;
uniform vec3 uHorizon;
uniform vec3 uGround;
out vec4 fragColor;
void main() {
    vec4 a = uInvViewProj * vec4(vNdc, -1.0, 1.0);
    vec4 b = uInvViewProj * vec4(vNdc, 1.0, 1.0);
    vec3 dir = normalize(b.xyz / b.w - a.xyz / a.w);
    vec3 sky = mix(uHorizon, uZenith, pow(clamp(dir.y, 0.0, 1.0), 0.6));
    vec3 ground = mix(uHorizon, uGround, pow(clamp(-dir.y, 0.0, 1.0), 0.4));
    fragColor = vec4(dir.y >= 0.0 ? sky : ground, 1.0);
}
)";
}  // namespace shaders
