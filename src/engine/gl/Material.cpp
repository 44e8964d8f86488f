/*
 * Keeps a material's float and texture properties in two lists searched by name, and reads such
 * properties from written pairs. A setter overwrites the first entry with the name or appends a
 * new one, so it never adds a duplicate. Both codecs let ReadPair check the shape and the name,
 * then read the value in their own way and report a failure through the reader.
 */
#include "platform/Material.h"

#include <algorithm>

namespace {
template <typename List>
auto FindNamed(List& list, std::string_view name) {
    // The list type is a template parameter so that const getters and setters share this search
    // and each gets the matching iterator.
    return std::find_if(list.begin(), list.end(), [&](const auto& p) { return p.name == name; });
}

// A property is written as a two-element list: its name, then its value.
bool ReadPair(const FieldReader& in, std::string& name, std::unique_ptr<FieldReader>& value) {
    if (in.ListSize() != 2) {
        in.Fail("expected [name, value]");
        return false;
    }
    if (!in.Element(0)->ReadString(name) || name.empty()) {
        in.Fail("the property name must be a non-empty string");
        return false;
    }
    // The caller takes over this reader and decides what type of value to expect.
    value = in.Element(1);
    return true;
}
}  // namespace

float Material::GetFloat(std::string_view name, float fallback) const {
    auto it = FindNamed(floatProperties, name);
    // The fallback stands in only for a missing property; a stored 0 is returned as 0.
    return it == floatProperties.end() ? fallback : it->value;
}

void Material::SetFloat(std::string_view name, float value) {
    auto it = FindNamed(floatProperties, name);
    if (it == floatProperties.end())
        floatProperties.push_back(MaterialFloat{std::string(name), value});
    else
        it->value = value;
}

bool Material::HasFloat(std::string_view name) const {
    return FindNamed(floatProperties, name) != floatProperties.end();
}

TextureAsset Material::GetTexture(std::string_view name) const {
    const TextureAsset* texture = FindTexture(name);
    return texture ? *texture : TextureAsset{};
}

// The pointer leads into textureProperties, so do not keep it across a SetTexture, which may
// append to the list.
const TextureAsset* Material::FindTexture(std::string_view name) const {
    auto it = FindNamed(textureProperties, name);
    return it == textureProperties.end() ? nullptr : &it->texture;
}

void Material::SetTexture(std::string_view name, TextureAsset texture) {
    auto it = FindNamed(textureProperties, name);
    if (it == textureProperties.end())
        textureProperties.push_back(MaterialTexture{std::string(name), std::move(texture)});
    else
        it->texture = std::move(texture);
}

bool FieldCodec<MaterialFloat>::Read(MaterialFloat& out, const FieldReader& in) {
    std::unique_ptr<FieldReader> value;
    // The name goes into out before the value is checked, so a failed read can leave a new name
    // beside the old value.
    if (!ReadPair(in, out.name, value)) return false;
    double number = 0;
    if (!value->ReadNumber(number)) {
        in.Fail("the value of float property '" + out.name + "' must be a number");
        return false;
    }
    out.value = static_cast<float>(number);
    return true;
}

bool FieldCodec<MaterialTexture>::Read(MaterialTexture& out, const FieldReader& in) {
    std::unique_ptr<FieldReader> value;
    if (!ReadPair(in, out.name, value)) return false;
    if (!FieldCodec<TextureAsset>::Read(out.texture, *value)) {
        in.Fail("the value of texture property '" + out.name + "' must be a texture name");
        return false;
    }
    return true;
}
