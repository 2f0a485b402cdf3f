// Builds a mesh from rounded parts (lathed shapes, spheres, capsules, flat extrusions), each
// in the builder's current colour, placement and skin rule.
#pragma once

#include <functional>
#include <vector>

#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>

#include "model_data.h"

namespace assetgen {

// Joints and weights of one vertex.
struct SkinWeights {
    glm::u16vec4 joints{0};
    glm::vec4 weights{1.0f, 0.0f, 0.0f, 0.0f};
};

// Gives the weights of a vertex from its position in the model.
using SkinRule = std::function<SkinWeights(glm::vec3 position)>;

// Gives the colour of a vertex from its position in the model and its normal.
using ColorRule = std::function<glm::vec4(glm::vec3 position, glm::vec3 normal)>;

class MeshBuilder {
  public:
    // ---- State for the parts that follow ----
    void SetColor(glm::vec4 color);
    void SetColorRule(ColorRule rule);
    void SetSkin(SkinRule rule);  // default: all weight on joint 0
    // Places the parts that follow (their coordinates are local to `placement`).
    void SetPlacement(const glm::mat4& placement);
    void ResetPlacement() { SetPlacement(glm::mat4(1.0f)); }

    // ---- Parts ----
    // A surface of revolution about the local y axis: `profile` holds (radius, height) pairs
    // from bottom to top; a point given twice makes a crease there. Radius 0 closes an end.
    void Lathe(const std::vector<glm::vec2>& profile, int segments);
    // An ellipsoid at `center` with `radii` along the local axes.
    void Ellipsoid(glm::vec3 center, glm::vec3 radii, int segments, int rings);
    // A rounded cone from `a` to `b` with hemispherical ends of the two radii.
    void Capsule(glm::vec3 a, glm::vec3 b, float radiusA, float radiusB, int segments,
                 int capRings);
    // A closed tube from `a` to `b` with flat ends.
    void Cylinder(glm::vec3 a, glm::vec3 b, float radiusA, float radiusB, int segments);
    // A flat shape: `outline` in the local xy plane (star-shaped about `center`), `thickness`
    // along z, its faces swelling by `bulge` at the centre so that the light rounds them.
    void Extrusion(const std::vector<glm::vec2>& outline, glm::vec2 center, float thickness,
                   float bulge);

    // ---- Result ----
    MeshData Take();

  private:
    std::uint32_t AddVertex(glm::vec3 localPosition, glm::vec3 localNormal);
    // A triangle turned so that its face shows the side its vertices' normals point to.
    void AddTriangle(std::uint32_t a, std::uint32_t b, std::uint32_t c);
    // Places a part built along the local y axis from `a` to `b`, then restores the placement.
    void BuildAlong(glm::vec3 a, glm::vec3 b, const std::function<void(float length)>& build);

    MeshData _mesh;
    ColorRule _color = [](glm::vec3, glm::vec3) { return glm::vec4(1.0f); };
    SkinRule _skin = [](glm::vec3) { return SkinWeights{}; };
    glm::mat4 _placement{1.0f};
    glm::mat3 _normalPlacement{1.0f};
};

// A rotation of the y axis onto `direction` (unit length), built without trigonometry.
glm::mat4 AlignYTo(glm::vec3 direction);

}  // namespace assetgen
