/*
 * Builds one triangle mesh out of parts. Ellipsoid, Capsule and Cylinder work out a profile and
 * pass it to Lathe under a temporary placement, while Extrusion makes its own vertices. Both ways
 * end in AddVertex, which applies the current placement, colour rule and skin rule at once, and
 * AddTriangle, which picks the winding from the vertex normals. Setters therefore affect only the
 * parts added after them, and Take hands over the result.
 */
#include "mesh_builder.h"

#include <glm/common.hpp>
#include <glm/geometric.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/matrix.hpp>

#include "stable_math.h"

namespace assetgen {

namespace {

// Turns the segment's direction a quarter turn clockwise, which is outward for a profile running
// bottom to top: (1, 0) to (1, 2) gives (1, 0). Equal points give zero, which adds nothing to a
// sum.
glm::vec2 SegmentNormal(glm::vec2 from, glm::vec2 to) {
    const glm::vec2 along = to - from;
    const float length = glm::length(along);
    return length > 0.0f ? glm::vec2(along.y, -along.x) / length : glm::vec2(0.0f);
}

// The outward normal (radial, vertical) at each profile point: creases take the normal of their
// own side, other points the mean of their two segments.
std::vector<glm::vec2> ProfileNormals(const std::vector<glm::vec2>& profile) {
    const std::size_t count = profile.size();
    std::vector<glm::vec2> normals(count);
    for (std::size_t i = 0; i < count; ++i) {
        // The two points must be exactly equal. In Cylinder the first (radiusA, 0) then gets the
        // cap's normal (0, -1) and the second gets the wall's.
        const bool creaseAfter = i + 1 < count && profile[i] == profile[i + 1];
        const bool creaseBefore = i > 0 && profile[i] == profile[i - 1];
        glm::vec2 before = i > 0 ? SegmentNormal(profile[i - 1], profile[i]) : glm::vec2(0.0f);
        glm::vec2 after =
            i + 1 < count ? SegmentNormal(profile[i], profile[i + 1]) : glm::vec2(0.0f);
        if (creaseAfter) {
            after = glm::vec2(0.0f);
        }
        if (creaseBefore) {
            before = glm::vec2(0.0f);
        }
        glm::vec2 normal = before + after;
        // Tests for exactly zero, which is why Ellipsoid and Capsule overwrite the rounded cosine
        // at their ends.
        if (profile[i].x == 0.0f) {
            // A closed end: the normal is the axis.
            normal = glm::vec2(0.0f, (i == 0) ? -1.0f : 1.0f);
        }
        const float length = glm::length(normal);
        normals[i] = length > 0.0f ? normal / length : glm::vec2(0.0f, 1.0f);
    }
    return normals;
}

}  // namespace

glm::mat4 AlignYTo(glm::vec3 direction) {
    // A helper nearly parallel to `direction` would make the cross product almost zero, so steep
    // directions use the x axis instead.
    const glm::vec3 helper =
        std::abs(direction.y) < 0.9f ? glm::vec3(0.0f, 1.0f, 0.0f) : glm::vec3(1.0f, 0.0f, 0.0f);
    const glm::vec3 x = glm::normalize(glm::cross(helper, direction));
    // x and `direction` are perpendicular unit vectors, so z needs no normalising and the columns
    // are right-handed. For (0, 1, 0) they are (0, 0, 1), (0, 1, 0) and (-1, 0, 0): a quarter turn
    // about y, not the identity.
    const glm::vec3 z = glm::cross(x, direction);
    glm::mat4 rotation(1.0f);
    rotation[0] = glm::vec4(x, 0.0f);
    rotation[1] = glm::vec4(direction, 0.0f);
    rotation[2] = glm::vec4(z, 0.0f);
    return rotation;
}

void MeshBuilder::SetColor(glm::vec4 color) {
    _color = [color](glm::vec3, glm::vec3) { return color; };
}

void MeshBuilder::SetColorRule(ColorRule rule) {
    _color = std::move(rule);
}

void MeshBuilder::SetSkin(SkinRule rule) {
    _skin = std::move(rule);
}

void MeshBuilder::SetPlacement(const glm::mat4& placement) {
    _placement = placement;
    // The inverse transpose keeps normals perpendicular to the surface under uneven scaling: scale
    // (2, 1, 1) turns (1, 1, 0) into (0.5, 1, 0). The placement must be invertible, so no radius
    // of an Ellipsoid may be 0.
    _normalPlacement = glm::transpose(glm::inverse(glm::mat3(placement)));
}

std::uint32_t MeshBuilder::AddVertex(glm::vec3 localPosition, glm::vec3 localNormal) {
    Vertex vertex;
    vertex.position = glm::vec3(_placement * glm::vec4(localPosition, 1.0f));
    vertex.normal = glm::normalize(_normalPlacement * localNormal);
    // The rules see the placed position and normal, and may overshoot the range 0 to 1.
    vertex.color = glm::clamp(_color(vertex.position, vertex.normal), 0.0f, 1.0f);
    const SkinWeights skin = _skin(vertex.position);
    vertex.joints = skin.joints;
    vertex.weights = skin.weights;
    _mesh.vertices.push_back(vertex);
    return static_cast<std::uint32_t>(_mesh.vertices.size() - 1);
}

void MeshBuilder::AddTriangle(std::uint32_t a, std::uint32_t b, std::uint32_t c) {
    const Vertex& va = _mesh.vertices[a];
    const Vertex& vb = _mesh.vertices[b];
    const Vertex& vc = _mesh.vertices[c];
    const glm::vec3 face = glm::cross(vb.position - va.position, vc.position - va.position);
    // This is four times the squared area, so triangles under about 5e-8 square units are dropped.
    if (glm::dot(face, face) < 1e-14f) {
        return;  // no area: the closed end of a lathe
    }
    if (glm::dot(face, va.normal + vb.normal + vc.normal) < 0.0f) {
        std::swap(b, c);
    }
    _mesh.indices.insert(_mesh.indices.end(), {a, b, c});
}

void MeshBuilder::Lathe(const std::vector<glm::vec2>& profile, int segments) {
    const std::vector<glm::vec2> normals = ProfileNormals(profile);
    const auto first = static_cast<std::uint32_t>(_mesh.vertices.size());
    const int columns = segments + 1;  // the seam is doubled so that every ring closes
    for (std::size_t i = 0; i < profile.size(); ++i) {
        for (int s = 0; s < columns; ++s) {
            // The modulo gives the last column angle 0 again, so both sides of the seam get
            // identical positions.
            const double angle = kTau * (s % segments) / segments;
            const float c = static_cast<float>(Cos(angle));
            const float n = static_cast<float>(Sin(angle));
            AddVertex({profile[i].x * c, profile[i].y, profile[i].x * n},
                      {normals[i].x * c, normals[i].y, normals[i].x * n});
        }
    }
    for (std::size_t i = 0; i + 1 < profile.size(); ++i) {
        if (profile[i] == profile[i + 1]) {
            continue;  // a crease
        }
        for (int s = 0; s < segments; ++s) {
            // Each ring is a row of `columns` vertices. With 8 segments, i = 2 and s = 3, the
            // corners are `first` plus 21, 22, 30 and 31.
            const std::uint32_t a = first + static_cast<std::uint32_t>(i * columns + s);
            const std::uint32_t b = a + 1;
            const std::uint32_t c = a + static_cast<std::uint32_t>(columns);
            const std::uint32_t d = c + 1;
            AddTriangle(a, c, b);
            AddTriangle(b, c, d);
        }
    }
}

void MeshBuilder::Ellipsoid(glm::vec3 center, glm::vec3 radii, int segments, int rings) {
    std::vector<glm::vec2> profile;
    // Half a unit circle from the bottom pole to the top: 4 rings give -90, -45, 0, 45 and 90
    // degrees. The radii come in through the placement, which also corrects the normals.
    for (int r = 0; r <= rings; ++r) {
        const double angle = kPi * r / rings - kPi / 2.0;
        profile.emplace_back(static_cast<float>(Cos(angle)), static_cast<float>(Sin(angle)));
    }
    profile.front().x = 0.0f;
    profile.back().x = 0.0f;
    const glm::mat4 outer = _placement;
    SetPlacement(glm::scale(glm::translate(outer, center), radii));
    Lathe(profile, segments);
    SetPlacement(outer);
}

void MeshBuilder::BuildAlong(glm::vec3 a, glm::vec3 b,
                             const std::function<void(float length)>& build) {
    const float length = glm::length(b - a);
    const glm::mat4 outer = _placement;
    // Maps the local origin to `a` and (0, length, 0) to `b`. The two must differ, as the length
    // is a divisor.
    SetPlacement(glm::translate(outer, a) * AlignYTo((b - a) / length));
    build(length);
    SetPlacement(outer);
}

void MeshBuilder::Capsule(glm::vec3 a, glm::vec3 b, float radiusA, float radiusB, int segments,
                          int capRings) {
    BuildAlong(a, b, [&](float length) {
        std::vector<glm::vec2> profile;
        // A quarter arc about `a`, then one about `b`; the segment joining them is the wall. The
        // caps reach past both points, so the whole is length + radiusA + radiusB long.
        for (int r = 0; r <= capRings; ++r) {
            const double angle = kPi / 2.0 * r / capRings - kPi / 2.0;
            profile.emplace_back(radiusA * static_cast<float>(Cos(angle)),
                                 radiusA * static_cast<float>(Sin(angle)));
        }
        for (int r = 0; r <= capRings; ++r) {
            const double angle = kPi / 2.0 * r / capRings;
            profile.emplace_back(radiusB * static_cast<float>(Cos(angle)),
                                 length + radiusB * static_cast<float>(Sin(angle)));
        }
        profile.front().x = 0.0f;
        profile.back().x = 0.0f;
        Lathe(profile, segments);
    });
}

void MeshBuilder::Cylinder(glm::vec3 a, glm::vec3 b, float radiusA, float radiusB, int segments) {
    BuildAlong(a, b, [&](float length) {
        Lathe({{0.0f, 0.0f},
               {radiusA, 0.0f},
               {radiusA, 0.0f},
               {radiusB, length},
               {radiusB, length},
               {0.0f, length}},
              segments);
    });
}

void MeshBuilder::Extrusion(const std::vector<glm::vec2>& outline, glm::vec2 center,
                            float thickness, float bulge) {
    const float half = thickness * 0.5f;
    for (const float side : {1.0f, -1.0f}) {
        const std::uint32_t middle = AddVertex({center, side * (half + bulge)}, {0.0f, 0.0f, side});
        std::vector<std::uint32_t> rim;
        for (const glm::vec2 point : outline) {
            const glm::vec2 outward = point - center;
            const float length = glm::length(outward);
            // Rim normals lean outward by about 27 degrees (0.5 against 1), so shading rounds the
            // face even with no bulge.
            const glm::vec3 normal = glm::normalize(
                glm::vec3(length > 0.0f ? outward / length * 0.5f : glm::vec2(0.0f), side));
            rim.push_back(AddVertex({point, side * half}, normal));
        }
        for (std::size_t i = 0; i < rim.size(); ++i) {
            AddTriangle(middle, rim[i], rim[(i + 1) % rim.size()]);
        }
    }
    for (std::size_t i = 0; i < outline.size(); ++i) {
        const glm::vec2 p = outline[i];
        const glm::vec2 q = outline[(i + 1) % outline.size()];
        glm::vec2 out = SegmentNormal(p, q);
        // The outline may run either way round, as the normal is turned away from the centre.
        // Neighbouring points must differ, or the normal would be zero.
        if (glm::dot(out, (p + q) * 0.5f - center) < 0.0f) {
            out = -out;
        }
        const glm::vec3 normal(out, 0.0f);
        const std::uint32_t a = AddVertex({p, half}, normal);
        const std::uint32_t b = AddVertex({q, half}, normal);
        const std::uint32_t c = AddVertex({q, -half}, normal);
        const std::uint32_t d = AddVertex({p, -half}, normal);
        AddTriangle(a, b, c);
        AddTriangle(a, c, d);
    }
}

MeshData MeshBuilder::Take() {
    // Leaves the builder with an empty mesh, but with its colour, skin and placement as they were.
    return std::move(_mesh);
}

}  // namespace assetgen
