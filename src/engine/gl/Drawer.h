#pragma once
// How a renderer kind other than MeshRenderer gets drawn: it adds one Drawer for its kind to
// the DrawRegistry, and GlRenderer calls it for every visible renderer of that kind, in the
// opaque or the transparent pass (after the meshes, sorted back to front) by the renderer's
// material().transparent flag. See README.md for the GL state a drawer finds and must leave.
#include <memory>
#include <typeindex>
#include <vector>

class GameObject;
class Renderer;
struct RenderContext;
struct RenderNeeds;

class Drawer {
public:
    virtual ~Drawer() = default;
    /// Draws one renderer of the kind this drawer was added for, for the camera in context.
    virtual void Draw(Renderer& renderer, const RenderContext& context) = 0;
    /// Adds what drawing this renderer takes (its textures; this drawer, for its programs) to
    /// needs, so they can be ready before the renderer's scene shows.
    virtual void AddNeeds(const Renderer& /*renderer*/, RenderNeeds& /*needs*/) {}
    /// Builds the drawer's programs now, if they are not built yet.
    virtual void BuildPrograms() {}
    /// Frees the drawer's GL objects: the GL context is about to go (a new one may follow).
    virtual void ReleaseGl() {}
};

/// Draws a whole flat layer over the pictures of every camera (the canvas), once per frame.
class OverlayDrawer {
public:
    virtual ~OverlayDrawer() = default;
    /// Called with the full screen as viewport, depth test off, blending on
    /// (GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA); context.projection maps pixels (origin bottom-left).
    virtual void DrawOverlay(const RenderContext& context) = 0;
    /// Adds what this object of a scene about to show needs of the layer (the textures of its
    /// images; this drawer, for its programs).
    virtual void AddNeeds(const GameObject& /*object*/, RenderNeeds& /*needs*/) {}
    virtual void BuildPrograms() {}
    virtual void ReleaseGl() {}
};

class DrawRegistry {
public:
    /// Adds an overlay drawer once (a second add of the same drawer does nothing).
    static void AddOverlay(std::shared_ptr<OverlayDrawer> drawer);
    /// Takes an overlay drawer out (nothing when it was not there).
    static void RemoveOverlay(const std::shared_ptr<OverlayDrawer>& drawer);
    /// Overlay drawers in the order they were added (drawn in that order).
    static const std::vector<std::shared_ptr<OverlayDrawer>>& Overlays();
    /// Sets the drawer of a renderer kind (replacing an earlier one); safe to call again.
    static void Add(std::type_index kind, std::shared_ptr<Drawer> drawer);
    template <typename T>
    static void Add(std::shared_ptr<Drawer> drawer) {
        Add(std::type_index(typeid(T)), std::move(drawer));
    }
    /// The drawer of exactly that kind, or nullptr.
    static Drawer* Find(std::type_index kind);
    /// Calls ReleaseGl on every drawer and overlay drawer.
    static void ReleaseAll();
};
