#include "engine/gl/extras/ExtrasShaders.h"

namespace extras_shaders {
const char* const kQuadVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform mat4 uMvp;
out vec2 vUv;
out vec4 vColor;
void main() {
    vUv = aUv;
    vColor = aColor;
    gl_Position = uMvp * vec4(aPosition, 1.0);
}
)";

const char* const kTexturedFragment = R"(
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTexture;
out vec4 fragColor;
void main() {
    vec4 c = texture(uTexture, vUv) * vColor;
    if (c.a < 0.004) discard;
    fragColor = c;
}
)";

// The field is 0.5 on the outline; the screen-space derivative says how much of the field one
// pixel spans, so edges stay one pixel soft whether the text is tiny or fills the screen.
const char* const kSdfFragment = R"(
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uAtlas;
uniform float uOpaque;
out vec4 fragColor;
void main() {
    float d = texture(uAtlas, vUv).r;
    float w = max(fwidth(d) * 0.7, 1e-4);
    float coverage = smoothstep(0.5 - w, 0.5 + w, d);
    if (uOpaque > 0.5) coverage = step(0.5, d);
    float a = vColor.a * coverage;
    if (a < 0.004) discard;
    fragColor = vec4(vColor.rgb, a);
}
)";
}  // namespace extras_shaders
