/*
 * Registers Renderer, MeshRenderer and Light with the TypeRegistry. The plain members of a
 * component can be described by member pointer, but the material's fields sit one level deeper, so
 * each gets a pair of lambdas that reach it through material() for reading and copying.
 */
#include "engine/gl/RenderTypes.h"

#include "platform/Light.h"
#include "platform/MeshRenderer.h"
#include "platform/Registration.h"

namespace {
// The material lives inside the renderer, so its fields cannot be named by a member pointer
// of the renderer; they are added here by hand, reading and copying through material().
template <typename M>
void AddMaterialField(TypeInfo& info, const char* name, M Material::*member) {
    // The lambdas capture the member pointer by value, so they stay valid after this function
    // returns. Their casts are unchecked: the info must belong to Renderer or a kind derived from
    // it.
    info.AddField(
        name, FieldCodec<M>::kTypeName,
        [member](Component& c, const FieldReader& in) {
            return FieldCodec<M>::Read(static_cast<Renderer&>(c).material().*member, in);
        },
        [member](Component& dst, const Component& src) {
            static_cast<Renderer&>(dst).material().*member =
                static_cast<const Renderer&>(src).material().*member;
        },
        {});
}
}  // namespace

void RegisterRenderTypes() {
    // Each kind has its own check, so one that is already registered is skipped without holding
    // back the others.
    if (!TypeRegistry::Of<Renderer>()) {
        TypeInfo& info = TypeRegistry::Register<Renderer, Component>("Renderer");
        AddMaterialField(info, "color", &Material::color);
        AddMaterialField(info, "mainTexture", &Material::mainTexture);
        AddMaterialField(info, "mainTextureOffset", &Material::mainTextureOffset);
        AddMaterialField(info, "mainTextureScale", &Material::mainTextureScale);
        AddMaterialField(info, "transparent", &Material::transparent);
        AddMaterialField(info, "unlit", &Material::unlit);
        AddMaterialField(info, "floatProperties", &Material::floatProperties);
        AddMaterialField(info, "textureProperties", &Material::textureProperties);
    }
    // Comes after Renderer, which it names as its base.
    if (!TypeRegistry::Of<MeshRenderer>())
        TypeRegistry::Register<MeshRenderer, Renderer>("MeshRenderer");
    if (!TypeRegistry::Of<Light>()) TypeRegistry::Register<Light, Component>("Light");
}
