#pragma once
// The depth texture of the directional light and the light's projection fitted to the box of
// the shadow casters (widened in depth to reach the receivers).
#include <cstdint>

#include "platform/Bounds.h"
#include "platform/Math.h"

class ShadowMap {
public:
    ShadowMap() = default;
    ~ShadowMap();
    ShadowMap(const ShadowMap&) = delete;
    ShadowMap& operator=(const ShadowMap&) = delete;

    /// The light's view-projection that holds casters (xy) and everything lit (depth).
    static Matrix4 Fit(const Vector3& lightDirection, const Bounds& casters, const Bounds& scene);
    /// (Re)creates the texture at that size, binds its framebuffer and clears the depth.
    void Begin(int size);
    std::uint32_t texture() const { return texture_; }
    int size() const { return size_; }
    void Release();

private:
    std::uint32_t framebuffer_ = 0;
    std::uint32_t texture_ = 0;
    int size_ = 0;
};
