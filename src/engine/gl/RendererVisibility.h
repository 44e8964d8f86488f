#pragma once
// Which renderers some camera sees: each enabled renderer of an active object is tested against
// the frustum of every camera whose culling mask holds its layer. Renderers whose answer changed
// get the leaving-view or entering-view step on every component of their object, after the
// whole pass, so a handler that destroys objects cannot upset the pass. Pure math, no GL.
#include <vector>

#include "engine/gl/Frustum.h"
#include "platform/ObjectRef.h"

class Camera;
class Renderer;

class RendererVisibility {
public:
    /// Tests every renderer against the cameras and runs the changed objects' view steps.
    void Update();
    /// Marks a renderer seen or not (the pass uses it; tools may too).
    static void SetVisible(Renderer& renderer, bool visible);

private:
    struct Change {
        ComponentRef<Renderer> renderer;
        bool visible;
    };
    struct View {
        Frustum frustum;
        int mask;
    };
    // Kept between frames and cleared, so a steady frame allocates nothing here.
    std::vector<Change> changes_;
    std::vector<Camera*> cameras_;
    std::vector<View> views_;
};
