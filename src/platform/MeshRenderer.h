#pragma once
// Draws one of the procedural meshes (platform/Mesh.h) with the renderer's material.
#include <string>
#include <string_view>

#include "platform/Renderer.h"

/// A mesh named in a scene file; an unknown name fails the load.
struct MeshName {
    std::string name = "cube";
    bool operator==(const MeshName&) const = default;
};

template <>
struct FieldCodec<MeshName> {
    static constexpr const char* kTypeName = "mesh";
    static constexpr bool kHasReferences = false;
    static bool Read(MeshName& out, const FieldReader& in);
    static void Remap(MeshName&, const RefRemap&) {}
};

class MeshRenderer : public Renderer {
public:
    /// The mesh name ("cube" until set).
    const std::string& mesh() const { return mesh_.name; }
    /// Switches the mesh; an unknown name is logged and refused.
    void SetMesh(std::string_view name);
    Bounds bounds() const override;

    static void Describe(TypeBuilder<MeshRenderer>& t);

private:
    MeshName mesh_;
};
