/*
 * Guards which mesh a renderer names and works out its bounds in the world. Reading a field and
 * calling SetMesh both check the name against the known meshes and keep the old one when it fails.
 */
#include "platform/MeshRenderer.h"

#include <cmath>

#include <fmt/format.h>

#include "platform/Log.h"
#include "platform/Mesh.h"
#include "platform/Registration.h"

bool FieldCodec<MeshName>::Read(MeshName& out, const FieldReader& in) {
    std::string name;
    if (!in.ReadString(name)) {
        in.Fail("a mesh is written as its name");
        return false;
    }
    if (!Mesh::Exists(name)) {
        in.Fail(fmt::format("unknown mesh '{}' (known: {})", name, fmt::join(Mesh::Names(), ", ")));
        return false;
    }
    out.name = std::move(name);
    return true;
}

void MeshRenderer::SetMesh(std::string_view name) {
    if (!Mesh::Exists(name)) {
        Log::Error("MeshRenderer on {}: unknown mesh '{}' refused, keeping '{}'",
                   gameObject().path(), name, mesh_.name);
        return;
    }
    mesh_.name = std::string(name);
}

Bounds MeshRenderer::bounds() const {
    // The local box carried through the object's matrix: the centre moves, and each world
    // half-extent sums the absolute contributions of the three local half-extents.
    Bounds local = Mesh::LocalBounds(mesh_.name);
    Matrix4 m = transform().localToWorld();
    // The w of 1 lets the matrix's translation apply to the centre.
    Vector3 center = Vector3(m * Vector4(local.center, 1.0f));
    Vector3 extents(0);
    // Column m[axis] is a local axis in world space, scale included. A cube turned 45 degrees
    // about y gets an x half-extent of 0.707 * 0.5 + 0.707 * 0.5 = 0.707.
    for (int axis = 0; axis < 3; ++axis)
        extents += glm::abs(Vector3(m[axis])) * local.extents[axis];
    return Bounds{center, extents};
}

void MeshRenderer::Describe(TypeBuilder<MeshRenderer>& t) {
    t.field("mesh", &MeshRenderer::mesh_);
}
