#pragma once
// A glow plane that always faces the camera; its first child's material is kept transparent.
#include "platform/Component.h"
#include "platform/TypeRegistry.h"

class Camera;

class GlowPlaneOrient : public Component {
public:
    ComponentRef<Camera> m_Camera;
    void OnFrame() override;
    static void Describe(TypeBuilder<GlowPlaneOrient>& t);
};
