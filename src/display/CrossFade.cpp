/*
 * Blends a second texture over the main one and then swaps it in. CrossFadeTo stores the new
 * texture and sets trigger; OnFrame raises the blend on each frame while trigger is set, and
 * clears it when the fade ends.
 */
#include "display/CrossFade.h"

#include "platform/Log.h"
#include "platform/Registration.h"
#include "platform/Renderer.h"
#include "platform/Time.h"

namespace {
// The renderer blends "_MainTex" into this texture by "_Blend".
constexpr const char* kBlendTexture = "_BlendTex";
constexpr const char* kBlend = "_Blend";
}  // namespace

void CrossFade::Describe(TypeBuilder<CrossFade>& t) {
    t.field("newTexture", &CrossFade::newTexture)
        .field("newOffset", &CrossFade::newOffset)
        .field("newTiling", &CrossFade::newTiling)
        .field("BlendSpeed", &CrossFade::BlendSpeed)
        .field("trigger", &CrossFade::trigger)
        .field("fader", &CrossFade::fader);
}

void CrossFade::CrossFadeTo(const TextureAsset& curTexture, const Vector2& offset,
                            const Vector2& tiling) {
    auto* renderer = GetComponent<Renderer>();
    if (!renderer) {
        Log::Error("CrossFade on {} has no renderer to fade", gameObject().path());
        return;
    }
    newTexture = curTexture;
    newOffset = offset;
    newTiling = tiling;
    renderer->material().SetTexture(kBlendTexture, newTexture);
    trigger = true;
}

void CrossFade::OnFrame() {
    if (!trigger) return;
    auto* renderer = GetComponent<Renderer>();
    if (!renderer) {
        trigger = false;
        return;
    }
    Material& m = renderer->material();
    // At BlendSpeed 3 and 0.1 s a frame, fader goes 0.3, 0.6, 0.9, 1.2, so the fade ends on the
    // fourth frame.
    fader += Time::deltaTime() * BlendSpeed;
    m.SetFloat(kBlend, fader);
    if (fader < 1.0f) return;
    fader = 0.0f;
    trigger = false;
    // The swap and the blend's return to 0 happen in the same frame, so the old texture does not
    // show again in between.
    m.mainTexture = newTexture;
    m.mainTextureOffset = newOffset;
    m.mainTextureScale = newTiling;
    m.SetFloat(kBlend, 0.0f);
}
