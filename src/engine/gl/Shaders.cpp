/*
 * Holds the GLSL for three kinds of drawing: depth from the light, lit or unlit meshes, and the
 * sky. The shadow pair fills a depth map, and the mesh pair projects each point with
 * uLightViewProj again to compare against it, so both need the same matrix. The model matrix sits
 * at locations 3 to 6 in both vertex shaders, which lets one vertex layout serve them.
 */
#include "engine/gl/Shaders.h"

namespace shaders {
// The normal maths equals the inverse transpose as long as the model's axes are perpendicular (no
// shear). With scale (2, 1, 1), normal (1, 1, 0) becomes (0.25, 1, 0) after the division and (0.5,
// 1, 0) after the matrix. The 1e-8 floor avoids dividing by zero on a flattened axis. The result
// is not unit length; the fragment shader normalizes it.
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
uniform mat4 uLightViewProj;
out vec3 vNormal;
out vec3 vWorld;
out vec2 vUv;
out vec4 vColor;
out vec4 vShadow;
void main() {
    mat4 model = mat4(aModel0, aModel1, aModel2, aModel3);
    vec4 world = model * vec4(aPosition, 1.0);
    // Normals of a rotated and scaled mesh: divide by the squared axis scales, then rotate.
    mat3 m = mat3(model);
    vec3 s2 = vec3(dot(m[0], m[0]), dot(m[1], m[1]), dot(m[2], m[2]));
    vNormal = m * (aNormal / max(s2, vec3(1e-8)));
    vWorld = world.xyz;
    vUv = aUv * aUvTransform.xy + aUvTransform.zw;
    vColor = aColor;
    vShadow = uLightViewProj * world;
    gl_Position = uViewProj * world;
}
)";

// uLightDir points away from the light and must be unit length, as it is negated but not
// normalized here. Points outside the shadow map count as lit. The bias runs from 0.0015 facing
// the light to 0.004 edge-on, and the ambient factor from 1.0 for normals pointing up to 0.7 for
// those pointing down. Back faces flip their normal, so both sides of a thin surface are lit
// properly.
const char* const kMeshFragment = R"(
in vec3 vNormal;
in vec3 vWorld;
in vec2 vUv;
in vec4 vColor;
in vec4 vShadow;
uniform sampler2D uMainTex;
uniform sampler2D uBlendTex;
uniform sampler2DShadow uShadowMap;
uniform float uBlend;
uniform float uSpecular;
uniform float uUnlit;
uniform float uShadowOn;
uniform vec2 uShadowTexel;
uniform vec3 uLightDir;
uniform vec3 uLightColor;
uniform vec3 uAmbient;
uniform vec3 uCameraPos;
out vec4 fragColor;

float Shadow(float ndl) {
    if (uShadowOn < 0.5) return 1.0;
    vec3 p = vShadow.xyz / vShadow.w * 0.5 + 0.5;
    if (p.x < 0.0 || p.x > 1.0 || p.y < 0.0 || p.y > 1.0 || p.z > 1.0) return 1.0;
    // Surfaces turned away from the light need more bias; four filtered taps soften the edge.
    float bias = mix(0.0015, 0.004, 1.0 - ndl);
    float lit = 0.0;
    lit += texture(uShadowMap, vec3(p.xy + vec2(-0.75, -0.75) * uShadowTexel, p.z - bias));
    lit += texture(uShadowMap, vec3(p.xy + vec2(0.75, -0.75) * uShadowTexel, p.z - bias));
    lit += texture(uShadowMap, vec3(p.xy + vec2(-0.75, 0.75) * uShadowTexel, p.z - bias));
    lit += texture(uShadowMap, vec3(p.xy + vec2(0.75, 0.75) * uShadowTexel, p.z - bias));
    return lit * 0.25;
}

void main() {
    vec4 base = texture(uMainTex, vUv);
    if (uBlend > 0.0) base = mix(base, texture(uBlendTex, vUv), uBlend);
    base *= vColor;
    if (uUnlit > 0.5) {
        fragColor = base;
        return;
    }
    vec3 n = normalize(vNormal);
    if (!gl_FrontFacing) n = -n;
    vec3 l = -uLightDir;
    float ndl = max(dot(n, l), 0.0);
    float shadow = Shadow(ndl);
    vec3 v = normalize(uCameraPos - vWorld);
    vec3 h = normalize(l + v);
    float highlight = ndl > 0.0 ? pow(max(dot(n, h), 0.0), 40.0) * uSpecular : 0.0;
    // A little more ambient from above than from below keeps unlit sides readable.
    vec3 ambient = uAmbient * (0.85 + 0.15 * n.y);
    vec3 color = base.rgb * (ambient + uLightColor * ndl * shadow) + uLightColor * highlight * shadow;
    fragColor = vec4(color, base.a);
}
)";

// Multiplies by the model and light matrices just as kMeshVertex does for vShadow, so the stored
// and compared depths agree.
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

// Empty because depth is written from gl_Position without any colour output.
const char* const kShadowFragment = R"(
void main() {}
)";

// Needs no vertex buffer: IDs 0, 1 and 2 give the corners (-1, -1), (3, -1) and (-1, 3), which
// cover the whole screen. Depth lands on the far plane, so a strict less-than test against a depth
// cleared to 1 would reject it.
const char* const kSkyVertex = R"(
out vec2 vNdc;
void main() {
    vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2)) * 2.0 - 1.0;
    vNdc = p;
    gl_Position = vec4(p, 1.0, 1.0);
}
)";

// Unprojects the pixel on the near and far planes; their difference is the view direction. Both
// gradients equal uHorizon at dir.y = 0, so they meet without a seam.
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
