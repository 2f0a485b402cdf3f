// Builds a prism (or a flat polygon) from a 2D outline as child parts of its object, each with
// a mesh, a renderer and a mesh collider: the ice cutter's cut piece. What a build leaves is
// written at the end of the file.
#pragma once

#include <span>
#include <string>
#include <string_view>

#include <glm/ext/vector_uint4_sized.hpp>
#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "core/asset.h"
#include "core/component.h"
#include "geometry/mesh.h"

namespace platform {

class GameObject;

// ---- Side bands ----

// Which way the quads of a side band face.
enum class BandFacing {
    Outwards,  // away from the outline's inside: the outside of a prism
    Inwards,   // towards it: the wall of a hole seen from within
};

// Where a side band runs and how its vertices are coloured. [Units: local units]
struct BandShape {
    float bottomY = 0.0f;
    float topY = 1.0f;
    BandFacing facing = BandFacing::Outwards;
    // Vertex colours at the top and bottom ring (red, green, blue, alpha).
    glm::vec4 topColor{1.0f};
    glm::vec4 bottomColor{1.0f};
};

// One quad per edge of the clockwise outline (point (x, y) at (x, Y, y)) between the two rings,
// each with its own four vertices so that its normal is its own; edges of no length are left
// out.
Asset<Mesh> OutlineBandMesh(std::span<const glm::vec2> outline, const BandShape& shape,
                            std::string name);

class PrismBuilder : public Component {
  public:
    // Part names: one of these followed by the object's name.
    static constexpr const char* kBottomPrefix = "bottom_";
    static constexpr const char* kTopPrefix = "top_";
    static constexpr const char* kSurroundPrefix = "surround_";

    // ---- Building ----
    // Builds the parts described at the end of the file, replacing (destroying at once) those of an
    // earlier build. `name` names the meshes and materials; `vertices` is the closed outline (the
    // last point joins the first), reversed in place when it runs counter-clockwise; `color` tints
    // the materials (8 bits per channel); `solid` asks for the prism, else the top face alone.
    // Throws EngineError, changing nothing, for fewer than 3 points, a point that is not
    // finite, or a height that is not above 0. [Units: world units; Limit: height > 0]
    void BuildPrism(std::string_view name, float height, std::span<glm::vec2> vertices,
                    glm::u8vec4 color, bool solid);

    // ---- Parts of the last build (empty before the first, once destroyed, or not built) ----
    Ref<GameObject> Bottom() const { return _bottom; }
    Ref<GameObject> Top() const { return _top; }
    Ref<GameObject> Surround() const { return _surround; }

  private:
    Ref<GameObject> _bottom;
    Ref<GameObject> _top;
    Ref<GameObject> _surround;
};

// What a solid build leaves, exactly:
// - three children, in this order, at local position zero: "bottom_", "top_" and "surround_",
//   each followed by the object's own name;
// - an outline that is not clockwise (ClockwiseArea < 0) reversed in place first;
// - outline point (x, y) at (x, Y, y) in the parts' local coordinates, Y = 0 for the bottom face
//   and Y = 1 for the top face; the surround is the band of side quads between the two rings,
//   facing outwards; the top faces up (+y);
// - the bottom part scaled by (-1, -1, -1) and turned 180 degrees about y, so that its face
//   lies at Y = 0 and faces down;
// - the object's local scale (1, height, 1); its position and rotation untouched;
// - on each part a renderer with its own material of the diffuse shader tinted with the colour,
//   and a mesh collider on the part's mesh, enabled on the top part only.
// A flat build leaves the top part alone. The faces are triangulated by TriangulateOutline.

}  // namespace platform
