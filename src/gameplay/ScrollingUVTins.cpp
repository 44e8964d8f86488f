/*
 * Adds rate times frame time to a texture offset and writes it to the material of the renderer on
 * the same object, turning down other material slots and textures.
 */
#include "gameplay/ScrollingUVTins.h"

#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Renderer.h"
#include "platform/Time.h"

void ScrollingUVTins::OnLateFrame() {
    // Advances before the renderer is checked, so a texture hidden for a while reappears where
    // steady scrolling would have brought it.
    uvOffset += uvAnimationRate * Time::deltaTime();
    Renderer* r = GetComponent<Renderer>();
    if (!r || !r->enabled()) return;
    // A renderer carries one material, and only its main texture has an offset.
    if (materialIndex != 0 || !(textureName.empty() || textureName == "_MainTex")) {
        // The flag limits the error to one per component instead of one per frame.
        if (!warned_)
            Log::Error("ScrollingUVTins on {}: only material 0's main texture scrolls, not {} '{}'",
                       gameObject().path(), materialIndex, textureName);
        warned_ = true;
        return;
    }
    r->material().mainTextureOffset = uvOffset;
}

void ScrollingUVTins::Describe(TypeBuilder<ScrollingUVTins>& t) {
    t.field("materialIndex", &ScrollingUVTins::materialIndex)
        .field("uvAnimationRate", &ScrollingUVTins::uvAnimationRate)
        .field("textureName", &ScrollingUVTins::textureName)
        .field("uvOffset", &ScrollingUVTins::uvOffset);
}
