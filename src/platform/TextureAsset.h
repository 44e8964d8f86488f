#pragma once
// A texture named by its asset name: textures/<name>.png under the generated assets.
#include <string>

#include "platform/FieldCodec.h"

struct TextureAsset {
    std::string name;  // empty: no texture (plain white)

    /// True when no texture is named.
    bool empty() const { return name.empty(); }
    bool operator==(const TextureAsset&) const = default;
};

/// Scene files write a texture as its asset name, or null for none.
template <>
struct FieldCodec<TextureAsset> {
    static constexpr const char* kTypeName = "texture";
    static constexpr bool kHasReferences = false;
    static bool Read(TextureAsset& out, const FieldReader& in) {
        if (in.IsNull()) {
            out.name.clear();
            return true;
        }
        return FieldCodec<std::string>::Read(out.name, in);
    }
    static void Remap(TextureAsset&, const RefRemap&) {}
};
