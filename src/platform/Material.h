#pragma once
// How a renderer's surface looks: colour with alpha, a main texture with offset and tiling,
// named float and texture properties for effects, and the transparent and unlit switches.
//
// Effect properties the renderer understands:
//   "_BlendTex" (texture) and "_Blend" (float 0..1): cross-fade from the main texture to it;
//   "_Specular" (float, default 0.25): strength of the highlight on lit surfaces.
#include <string>
#include <string_view>
#include <vector>

#include "platform/FieldCodec.h"
#include "platform/Math.h"
#include "platform/TextureAsset.h"

/// One named float property; scene files write it as ["name", value].
struct MaterialFloat {
    std::string name;
    float value = 0;
    bool operator==(const MaterialFloat&) const = default;
};

/// One named texture property; scene files write it as ["name", "textureName"].
struct MaterialTexture {
    std::string name;
    TextureAsset texture;
    bool operator==(const MaterialTexture&) const = default;
};

class Material {
public:
    Color color{1, 1, 1, 1};
    TextureAsset mainTexture;
    Vector2 mainTextureOffset{0, 0};
    Vector2 mainTextureScale{1, 1};
    /// Drawn after the opaque objects, blended by alpha, back to front.
    bool transparent = false;
    /// Ignores the lights: the colour and texture show as they are.
    bool unlit = false;
    std::vector<MaterialFloat> floatProperties;
    std::vector<MaterialTexture> textureProperties;

    /// The named float, or fallback when the material has none of that name.
    float GetFloat(std::string_view name, float fallback = 0) const;
    void SetFloat(std::string_view name, float value);
    bool HasFloat(std::string_view name) const;
    /// The named texture, or an empty one.
    TextureAsset GetTexture(std::string_view name) const;
    /// The named texture where the material holds it (no copy), or nullptr.
    const TextureAsset* FindTexture(std::string_view name) const;
    void SetTexture(std::string_view name, TextureAsset texture);

    bool operator==(const Material&) const = default;
};

template <>
struct FieldCodec<MaterialFloat> {
    static constexpr const char* kTypeName = "material float";
    static constexpr bool kHasReferences = false;
    static bool Read(MaterialFloat& out, const FieldReader& in);
    static void Remap(MaterialFloat&, const RefRemap&) {}
};

template <>
struct FieldCodec<MaterialTexture> {
    static constexpr const char* kTypeName = "material texture";
    static constexpr bool kHasReferences = false;
    static bool Read(MaterialTexture& out, const FieldReader& in);
    static void Remap(MaterialTexture&, const RefRemap&) {}
};
