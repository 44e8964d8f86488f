/*
 * Builds the procedural meshes and answers which names exist and how large each mesh is. All of
 * these lookups go through the table kMeshes, which pairs a name with a build function and its
 * bounds. A build function appends to a fresh Builder, in most cases by sampling a surface
 * function over a uv grid. The bounds are written by hand, not measured from the vertices, so they
 * must change together with the shape.
 */
#include "engine/gl/MeshData.h"

#include <cmath>
#include <string>

#include "platform/Mesh.h"

namespace {
constexpr int kSegments = 24;  // around the round meshes: smooth enough to light, cheap to draw
constexpr int kRings = 16;

// Collects one mesh. Indices have 16 bits, which limits it to 65536 vertices; the capsule, the
// largest here, has 25 x 18 = 450.
struct Builder {
    MeshData data;

    std::uint16_t Vertex(const Vector3& p, const Vector3& n, const Vector2& uv) {
        data.vertices.push_back(MeshVertex{p, n, uv});
        return static_cast<std::uint16_t>(data.vertices.size() - 1);
    }
    // Adds a triangle and turns it so that it winds counter-clockwise around its normals.
    void Triangle(std::uint16_t a, std::uint16_t b, std::uint16_t c) {
        const auto& v = data.vertices;
        Vector3 face = glm::cross(v[b].position - v[a].position, v[c].position - v[a].position);
        // The summed normals stand for the outside, so callers may give the corners in either
        // direction.
        Vector3 normal = v[a].normal + v[b].normal + v[c].normal;
        if (glm::dot(face, normal) < 0) std::swap(b, c);
        data.indices.insert(data.indices.end(), {a, b, c});
    }
    // Splits along the edge from a to c, so the corners must follow the outline in order.
    void Quad(std::uint16_t a, std::uint16_t b, std::uint16_t c, std::uint16_t d) {
        Triangle(a, b, c);
        Triangle(a, c, d);
    }
    // A grid of (columns+1) x (rows+1) vertices from a surface function, stitched into quads.
    template <typename F>
    void Grid(int columns, int rows, F surface) {
        // Indices start after the vertices already present, so several parts can share one
        // Builder.
        auto first = static_cast<std::uint16_t>(data.vertices.size());
        for (int r = 0; r <= rows; ++r)
            for (int c = 0; c <= columns; ++c) {
                // The last column lies where the first does on a round mesh but needs its own
                // vertices, because u is 1 there and not 0.
                Vector2 uv(static_cast<float>(c) / columns, static_cast<float>(r) / rows);
                Vector3 p, n;
                surface(uv, p, n);
                Vertex(p, n, uv);
            }
        auto at = [&](int c, int r) {
            // With 24 columns a row holds 25 vertices, so at(2, 1) is first + 27.
            return static_cast<std::uint16_t>(first + r * (columns + 1) + c);
        };
        for (int r = 0; r < rows; ++r)
            for (int c = 0; c < columns; ++c)
                Quad(at(c, r), at(c + 1, r), at(c + 1, r + 1), at(c, r + 1));
    }
    // A flat disc at height y facing up or down.
    void Disc(float y, float radius, bool up) {
        Vector3 n(0, up ? 1.0f : -1.0f, 0);
        std::uint16_t centre = Vertex(Vector3(0, y, 0), n, Vector2(0.5f));
        std::uint16_t previous = 0;
        for (int s = 0; s <= kSegments; ++s) {
            float a = 2.0f * math::kPi * s / kSegments;
            Vector3 p(std::cos(a) * radius, y, std::sin(a) * radius);
            // Fits the disc into the texture's inscribed circle: with radius 0.5, x = 0.5 gives u
            // = 0.5 + 0.5 / 1 = 1.
            std::uint16_t v = Vertex(p, n, Vector2(0.5f) + Vector2(p.x, p.z) / (2.0f * radius));
            // The first rim vertex has no predecessor; the last repeats its place and closes the
            // disc.
            if (s > 0) Triangle(centre, previous, v);
            previous = v;
        }
    }
};

// Unit direction in the horizontal plane after u turns: 0 gives +x, 0.25 gives +z.
Vector3 Around(float u) {
    float a = 2.0f * math::kPi * u;
    return Vector3(std::cos(a), 0, std::sin(a));
}

void Cube(Builder& b) {
    for (int axis = 0; axis < 3; ++axis)
        for (float sign : {-1.0f, 1.0f}) {
            Vector3 n(0), u(0), v(0);
            n[axis] = sign;
            // The other two axes span the face: for axis 2 they are 0 and 1. Faces share no
            // vertices, since their normals differ, which makes 24 in all.
            u[(axis + 1) % 3] = 1;
            v[(axis + 2) % 3] = 1;
            Vector3 c = n * 0.5f;
            auto p0 = b.Vertex(c - u * 0.5f - v * 0.5f, n, Vector2(0, 0));
            auto p1 = b.Vertex(c + u * 0.5f - v * 0.5f, n, Vector2(1, 0));
            auto p2 = b.Vertex(c + u * 0.5f + v * 0.5f, n, Vector2(1, 1));
            auto p3 = b.Vertex(c - u * 0.5f + v * 0.5f, n, Vector2(0, 1));
            b.Quad(p0, p1, p2, p3);
        }
}

void Sphere(Builder& b) {
    b.Grid(kSegments, kRings, [](Vector2 uv, Vector3& p, Vector3& n) {
        // Latitude from -90 degrees at v = 0, the bottom pole, to +90 degrees at v = 1.
        float polar = math::kPi * (uv.y - 0.5f);
        n = Around(uv.x) * std::cos(polar) + Vector3(0, std::sin(polar), 0);
        p = n * 0.5f;
    });
}

void Cylinder(Builder& b) {
    b.Grid(kSegments, 1, [](Vector2 uv, Vector3& p, Vector3& n) {
        n = Around(uv.x);
        // Texture rows start at the image's top, so v = 0 is the top of the band: labels stand
        // the right way up.
        p = n * 0.5f + Vector3(0, 1.0f - uv.y * 2.0f, 0);
    });
    // The caps add their own rim vertices, because their normals point along y and the band's
    // point outwards.
    b.Disc(1.0f, 0.5f, true);
    b.Disc(-1.0f, 0.5f, false);
}

void Capsule(Builder& b) {
    // A sphere split at its equator, the halves pulled 0.5 apart, joined by a straight band.
    b.Grid(kSegments, kRings + 1, [](Vector2 uv, Vector3& p, Vector3& n) {
        // Recovers the row number from v; rounding matters because the product can land just below
        // a whole number.
        int ring = static_cast<int>(std::lround(uv.y * (kRings + 1)));
        // Rows 0 to 8 form the lower half and 9 to 17 the upper. Rows 8 and 9 both map to sphere
        // ring 8, the equator, at y = -0.5 and y = 0.5, and the quads between them are the
        // straight band. This needs an even kRings.
        bool upper = ring > kRings / 2;
        int sphereRing = upper ? ring - 1 : ring;
        float polar = math::kPi * (static_cast<float>(sphereRing) / kRings - 0.5f);
        n = Around(uv.x) * std::cos(polar) + Vector3(0, std::sin(polar), 0);
        p = n * 0.5f + Vector3(0, upper ? 0.5f : -0.5f, 0);
    });
}

void Plane(Builder& b) {
    b.Grid(1, 1, [](Vector2 uv, Vector3& p, Vector3& n) {
        n = Vector3(0, 1, 0);
        p = Vector3((uv.x - 0.5f) * 10.0f, 0, (uv.y - 0.5f) * 10.0f);
    });
}

void Quad(Builder& b) {
    b.Grid(1, 1, [](Vector2 uv, Vector3& p, Vector3& n) {
        // Faces -z only; Triangle derives the winding from this normal.
        n = Vector3(0, 0, -1);
        p = Vector3(uv.x - 0.5f, uv.y - 0.5f, 0);
    });
}

struct Entry {
    const char* name;
    void (*build)(Builder&);
    Bounds bounds;
};

// Bounds hold a centre and half-extents: the capsule reaches 0.5 + 0.5 = 1 in y, the plane 5 in x
// and z.
const Entry kMeshes[] = {
    {"cube", Cube, Bounds{Vector3(0), Vector3(0.5f)}},
    {"sphere", Sphere, Bounds{Vector3(0), Vector3(0.5f)}},
    {"cylinder", Cylinder, Bounds{Vector3(0), Vector3(0.5f, 1.0f, 0.5f)}},
    {"capsule", Capsule, Bounds{Vector3(0), Vector3(0.5f, 1.0f, 0.5f)}},
    {"plane", Plane, Bounds{Vector3(0), Vector3(5.0f, 0, 5.0f)}},
    {"quad", Quad, Bounds{Vector3(0), Vector3(0.5f, 0.5f, 0)}},
};

const Entry* Lookup(std::string_view name) {
    for (const Entry& e : kMeshes)
        if (name == e.name) return &e;
    return nullptr;
}
}  // namespace

MeshData MeshData::Build(std::string_view name) {
    Builder b;
    // An unknown name skips the build and yields a mesh with no vertices.
    if (const Entry* e = Lookup(name)) e->build(b);
    return std::move(b.data);
}

bool Mesh::Exists(std::string_view name) {
    return Lookup(name) != nullptr;
}

Bounds Mesh::LocalBounds(std::string_view name) {
    const Entry* e = Lookup(name);
    return e ? e->bounds : Bounds{};
}

const std::vector<std::string>& Mesh::Names() {
    // Filled on the first call in table order; the returned reference stays valid afterwards.
    static const std::vector<std::string> names = [] {
        std::vector<std::string> out;
        for (const Entry& e : kMeshes) out.emplace_back(e.name);
        return out;
    }();
    return names;
}
