// The procedural meshes and the world bounds renderers derive from them.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Engine.h"
#include "engine/gl/MeshData.h"
#include "engine/gl/RenderTypes.h"
#include "platform/Mesh.h"
#include "platform/MeshRenderer.h"
#include "platform/World.h"

namespace {
// The declared bounds are what culling trusts: every vertex must lie in them and the mesh must
// reach them. Triangles must face the way their normals point, or culling removes the front.
TEST(ProceduralMesh, GeometryFitsItsBoundsAndFacesOutward) {
    for (const std::string& name : Mesh::Names()) {
        MeshData data = MeshData::Build(name);
        ASSERT_FALSE(data.indices.empty()) << name;
        ASSERT_EQ(data.indices.size() % 3, 0u) << name;
        Bounds declared = Mesh::LocalBounds(name);
        Vector3 lo(1e9f), hi(-1e9f);
        for (const MeshVertex& v : data.vertices) {
            lo = glm::min(lo, v.position);
            hi = glm::max(hi, v.position);
            EXPECT_NEAR(glm::length(v.normal), 1.0f, 1e-4f) << name;
        }
        for (int axis = 0; axis < 3; ++axis) {
            EXPECT_NEAR(lo[axis], declared.min()[axis], 1e-4f) << name << " axis " << axis;
            EXPECT_NEAR(hi[axis], declared.max()[axis], 1e-4f) << name << " axis " << axis;
        }
        for (std::size_t i = 0; i < data.indices.size(); i += 3) {
            const MeshVertex& a = data.vertices[data.indices[i]];
            const MeshVertex& b = data.vertices[data.indices[i + 1]];
            const MeshVertex& c = data.vertices[data.indices[i + 2]];
            Vector3 face = glm::cross(b.position - a.position, c.position - a.position);
            if (glm::length(face) < 1e-9f) continue;  // the pole rows of the round meshes
            EXPECT_GT(glm::dot(face, a.normal + b.normal + c.normal), 0) << name << " tri " << i;
        }
    }
    EXPECT_TRUE(MeshData::Build("teapot").vertices.empty());
    EXPECT_FALSE(Mesh::Exists("teapot"));
}

TEST(ProceduralMesh, RendererBoundsFollowTheTransform) {
    RegisterRenderTypes();
    EngineConfig cfg;
    cfg.headless = true;
    cfg.inMemoryStore = true;
    Engine engine(cfg);
    GameObject& parent = World::CreateObject("Stack");
    parent.transform().SetPosition(Vector3(10, 0, 0));
    parent.transform().SetLocalScale(Vector3(2));
    GameObject& can = World::CreateObject("Can", &parent.transform());
    auto* r = can.AddComponent<MeshRenderer>();
    r->SetMesh("cylinder");  // 1 across, 2 high
    can.transform().SetLocalPosition(Vector3(0, 1, 0));
    can.transform().SetLocalEulerAngles(Vector3(0, 0, 90));  // lying on its side

    Bounds b = r->bounds();
    EXPECT_NEAR(b.center.x, 10, 1e-4f);
    EXPECT_NEAR(b.center.y, 2, 1e-4f);
    EXPECT_NEAR(b.extents.x, 2, 1e-4f) << "the length now lies along x";
    EXPECT_NEAR(b.extents.y, 1, 1e-4f);
    EXPECT_NEAR(b.extents.z, 1, 1e-4f);

    can.transform().SetLocalEulerAngles(Vector3(0, 45, 0));
    r->SetMesh("cube");
    EXPECT_NEAR(r->bounds().extents.x, std::sqrt(2.0f), 1e-4f) << "a turned cube is wider";
}
}  // namespace
