#pragma once
// A flip-book for a sprite: its frames (textures), how long each shows and whether it loops.
// Scene files write one as a list: ["name", loop, frameDurationMs, ["frame", ...]].
#include <string>
#include <vector>

#include "platform/FieldCodec.h"
#include "platform/TextureAsset.h"

struct SpriteFrameAnimation {
    std::string name;
    bool loop = false;
    float frameDuration = 15.0f;  // milliseconds
    std::vector<TextureAsset> frames;
};

enum class SpriteFrameAnimationResetOption { DontReset = 0, ResetIfNew = 1, ResetAlways = 2 };

template <>
struct FieldCodec<SpriteFrameAnimation> {
    static constexpr const char* kTypeName = "sprite animation";
    static constexpr bool kHasReferences = false;
    static bool Read(SpriteFrameAnimation& out, const FieldReader& in) {
        if (in.ListSize() != 4) {
            in.Fail("expected [name, loop, frameDuration, [frames]]");
            return false;
        }
        double duration = 0;
        if (!in.Element(0)->ReadString(out.name) || !in.Element(1)->ReadBool(out.loop) ||
            !in.Element(2)->ReadNumber(duration))
            return false;
        if (!(duration > 0)) {
            in.Fail("a frame must last longer than 0 ms");
            return false;
        }
        out.frameDuration = static_cast<float>(duration);
        return FieldCodec<std::vector<TextureAsset>>::Read(out.frames, *in.Element(3));
    }
    static void Remap(SpriteFrameAnimation&, const RefRemap&) {}
};
