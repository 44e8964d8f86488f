/*
 * Registers the text, sprite and particle renderers with their drawers, and the two animation
 * components. Each of these is added only if it is not there yet, so a second call does not add
 * them twice.
 */
#include "engine/gl/RenderExtrasTypes.h"

#include <memory>
#include <typeindex>

#include "engine/gl/Drawer.h"
#include "engine/gl/RenderTypes.h"
#include "engine/gl/extras/ParticleDrawer.h"
#include "engine/gl/extras/SpriteDrawer.h"
#include "engine/gl/extras/TextDrawer.h"
#include "platform/Animation.h"
#include "platform/Animator.h"
#include "platform/ParticleEffect.h"
#include "platform/Registration.h"
#include "platform/SpriteRenderer.h"
#include "platform/TextMesh.h"

namespace {
// Type and drawer are checked separately, so a drawer registered earlier for T stays. One D object
// serves all components of type T, so whatever it keeps between draws is shared.
template <typename T, typename D>
void AddRenderer(const char* name) {
    if (!TypeRegistry::Of<T>()) TypeRegistry::Register<T, Renderer>(name);
    if (!DrawRegistry::Find(std::type_index(typeid(T))))
        DrawRegistry::Add<T>(std::make_shared<D>());
}
}  // namespace

void RegisterRenderExtrasTypes() {
    RegisterRenderTypes();
    AddRenderer<TextMesh, TextDrawer>("TextMesh");
    AddRenderer<SpriteRenderer, SpriteDrawer>("SpriteRenderer");
    AddRenderer<ParticleEffect, ParticleDrawer>("ParticleEffect");
    if (!TypeRegistry::Of<Animation>()) TypeRegistry::Register<Animation, Component>("Animation");
    if (!TypeRegistry::Of<Animator>()) TypeRegistry::Register<Animator, Component>("Animator");
}
