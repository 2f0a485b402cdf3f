/*
 * Merges all primitives of a document's single mesh into one Mesh. ReadMergedMesh appends each
 * primitive's attributes to common arrays and shifts its indices past the vertices already there,
 * so the per-vertex arrays must grow in step. With joints, the joint indexes and weights are added
 * and the positions stay as stored; without them, the placement of the node showing the mesh is
 * baked into positions and normals. Material base colours are multiplied into the vertex colours,
 * and normals are brought to unit length or recalculated last.
 */
#include "model/gltf_mesh.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include <glm/gtc/matrix_inverse.hpp>

namespace platform {
namespace {

// The base colour of material `index` (-1: none, white).
glm::vec4 BaseColor(const GltfDocument& document, int index, const std::string& part) {
    if (index == -1) {
        return glm::vec4(1.0f);
    }
    const auto& materials = document.Model().materials;
    const auto& factor = materials[document.Index(index, materials.size(), part + " material")]
                             .pbrMetallicRoughness.baseColorFactor;
    // The range test is negated as a whole so that NaN, for which every comparison is false, fails
    // too.
    if (factor.size() != 4 || std::any_of(factor.begin(), factor.end(), [](double value) {
            return !(value >= 0.0 && value <= 1.0);
        })) {
        document.Fail("material " + std::to_string(index),
                      "a base colour of 4 numbers from 0 to 1");
    }
    return glm::vec4(factor[0], factor[1], factor[2], factor[3]);
}

// The accessor of attribute `name`, or -1 when the primitive has none.
int Attribute(const tinygltf::Primitive& primitive, const char* name) {
    const auto found = primitive.attributes.find(name);
    return found == primitive.attributes.end() ? -1 : found->second;
}

// Fails unless `values` has one element per vertex.
template <class T>
void CheckPerVertex(const GltfDocument& document, const std::vector<T>& values,
                    std::size_t vertexCount, const std::string& part) {
    // The arrays of all primitives are joined end to end, so one element too few or too many would
    // shift the data of every later primitive.
    if (values.size() != vertexCount) {
        document.Fail(part, std::to_string(vertexCount) + " elements (one per vertex), found " +
                                std::to_string(values.size()));
    }
}

std::vector<glm::vec4> ReadColors(const GltfDocument& document, int accessor,
                                  std::size_t vertexCount, const std::string& part) {
    if (accessor == -1) {
        // White is neutral when multiplied, so a primitive without colours shows its plain base
        // colour.
        return std::vector<glm::vec4>(vertexCount, glm::vec4(1.0f));
    }
    const auto& accessors = document.Model().accessors;
    // Colours may have three or four components. Any type other than VEC3 goes to ReadVec4, which
    // refuses whatever is not VEC4.
    if (accessors[document.Index(accessor, accessors.size(), part)].type != TINYGLTF_TYPE_VEC3) {
        return document.ReadVec4(accessor, part, true);
    }
    const std::vector<float> rgb = document.ReadFloats(accessor, TINYGLTF_TYPE_VEC3, part, true);
    std::vector<glm::vec4> colors;
    // Regroups the flat floats in threes and makes them opaque: 6 floats give 2 colours with alpha
    // 1.
    for (std::size_t i = 0; i + 2 < rgb.size(); i += 3) {
        colors.emplace_back(rgb[i], rgb[i + 1], rgb[i + 2], 1.0f);
    }
    return colors;
}

// Appends the joints and weights of one primitive's vertices to `mesh`.
void AppendSkinning(const GltfDocument& document, const tinygltf::Primitive& primitive,
                    std::size_t vertexCount, std::size_t jointCount, const std::string& part,
                    Mesh& mesh) {
    const int jointsAccessor = Attribute(primitive, "JOINTS_0");
    const int weightsAccessor = Attribute(primitive, "WEIGHTS_0");
    // A primitive without these would leave joints and weights shorter than the vertices, and
    // later primitives would be bound to the wrong ones.
    if (jointsAccessor == -1 || weightsAccessor == -1) {
        document.Fail(part, "JOINTS_0 and WEIGHTS_0 on every primitive of a skinned mesh");
    }
    const std::vector<std::uint32_t> joints = document.ReadUnsigned(
        jointsAccessor, TINYGLTF_TYPE_VEC4,
        {TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE, TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT},
        part + " JOINTS_0");
    const std::vector<glm::vec4> weights =
        document.ReadVec4(weightsAccessor, part + " WEIGHTS_0", true);
    CheckPerVertex(document, weights, vertexCount, part + " WEIGHTS_0");
    // The joints are flat, four to a vertex, so CheckPerVertex does not fit: 10 vertices need 40
    // numbers.
    if (joints.size() != vertexCount * 4) {
        document.Fail(part + " JOINTS_0", std::to_string(vertexCount) +
                                              " elements (one per vertex), found " +
                                              std::to_string(joints.size() / 4));
    }
    for (std::size_t v = 0; v < vertexCount; ++v) {
        glm::u16vec4 vertexJoints;
        for (int i = 0; i < 4; ++i) {
            const std::uint32_t joint = joints[v * 4 + i];
            if (joint >= jointCount) {
                document.Fail(part + " JOINTS_0 element " + std::to_string(v),
                              "joint indexes below " + std::to_string(jointCount) + ", found " +
                                  std::to_string(joint));
            }
            // The cast loses nothing, because the accessor was limited to 8-bit and 16-bit
            // integers.
            vertexJoints[i] = static_cast<std::uint16_t>(joint);
        }
        const glm::vec4 weight = weights[v];
        const float sum = weight.x + weight.y + weight.z + weight.w;
        // Negative weights need their own test since the sum can hide them: 1.5 and -0.5 add up to
        // 1. The lower limit on the sum protects the division below.
        if (glm::any(glm::lessThan(weight, glm::vec4(0.0f))) || !(sum > 1e-6f)) {
            document.Fail(part + " WEIGHTS_0 element " + std::to_string(v),
                          "weights of at least 0 with a sum above 0");
        }
        mesh.joints.push_back(vertexJoints);
        // Scaled to add up to 1, so weights of 1, 1, 0, 0 become 0.5, 0.5, 0, 0.
        mesh.weights.push_back(weight / sum);
    }
}

std::vector<std::uint32_t> ReadIndices(const GltfDocument& document,
                                       const tinygltf::Primitive& primitive,
                                       std::size_t vertexCount, const std::string& part) {
    std::vector<std::uint32_t> indices;
    // Without indices the vertices are used in order, each three in a row forming a triangle, so 6
    // vertices give 0 to 5.
    if (primitive.indices == -1) {
        for (std::size_t i = 0; i < vertexCount; ++i) {
            indices.push_back(static_cast<std::uint32_t>(i));
        }
    } else {
        indices = document.ReadUnsigned(
            primitive.indices, TINYGLTF_TYPE_SCALAR,
            {TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE, TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT,
             TINYGLTF_COMPONENT_TYPE_UNSIGNED_INT},
            part + " indices");
    }
    if (indices.size() % 3 != 0) {
        document.Fail(part + " indices",
                      "a multiple of 3 (whole triangles), found " + std::to_string(indices.size()));
    }
    // Compared with this primitive's own vertex count, before any shift. Once shifted, an index
    // that is too large could land on another primitive's vertices and pass unnoticed.
    for (const std::uint32_t index : indices) {
        if (index >= vertexCount) {
            document.Fail(part + " indices", "vertex indexes below " + std::to_string(vertexCount) +
                                                 ", found " + std::to_string(index));
        }
    }
    return indices;
}

// The placement of the first node that shows mesh 0; identity when no node does.
glm::mat4 RigidPlacement(const GltfDocument& document, const GltfNodes& nodes) {
    // Only the first match counts, so a mesh shown by several nodes still yields one copy.
    const auto& all = document.Model().nodes;
    for (std::size_t node = 0; node < all.size(); ++node) {
        if (all[node].mesh == 0) {
            return nodes.WorldMatrix(node);
        }
    }
    return glm::mat4(1.0f);
}

}  // namespace

Asset<Mesh> ReadMergedMesh(const GltfDocument& document, const GltfNodes& nodes,
                           std::size_t jointCount, std::string name) {
    const auto& meshes = document.Model().meshes;
    if (meshes.size() != 1) {
        document.Fail("meshes", "one mesh, found " + std::to_string(meshes.size()));
    }
    if (meshes[0].primitives.empty()) {
        document.Fail("mesh 0", "at least one primitive");
    }
    auto mesh = Asset<Mesh>::Make();
    mesh->name = std::move(name);
    bool everyNormal = true;
    for (std::size_t p = 0; p < meshes[0].primitives.size(); ++p) {
        const tinygltf::Primitive& primitive = meshes[0].primitives[p];
        const std::string part = "mesh 0 primitive " + std::to_string(p);
        // The parser leaves -1 when the file gives no mode, and glTF's default is triangles.
        if (primitive.mode != -1 && primitive.mode != TINYGLTF_MODE_TRIANGLES) {
            document.Fail(part, "triangles (mode 4), found mode " + std::to_string(primitive.mode));
        }
        const int positionAccessor = Attribute(primitive, "POSITION");
        if (positionAccessor == -1) {
            document.Fail(part, "a POSITION attribute");
        }
        const std::vector<glm::vec3> positions =
            document.ReadVec3(positionAccessor, part + " POSITION");
        const std::size_t count = positions.size();
        const std::size_t base = mesh->vertices.size();
        // `base` never exceeds the limit, because every earlier primitive passed this test, so the
        // subtraction cannot wrap.
        if (count > kMaxModelVertices - base) {
            document.Fail(part, "at most " + std::to_string(kMaxModelVertices) +
                                    " vertices in the whole mesh");
        }
        const std::vector<std::uint32_t> indices = ReadIndices(document, primitive, count, part);
        mesh->vertices.insert(mesh->vertices.end(), positions.begin(), positions.end());
        if (const int normals = Attribute(primitive, "NORMAL"); normals != -1) {
            const std::vector<glm::vec3> values = document.ReadVec3(normals, part + " NORMAL");
            CheckPerVertex(document, values, count, part + " NORMAL");
            mesh->normals.insert(mesh->normals.end(), values.begin(), values.end());
        } else {
            // The normals no longer line up with the vertices once one primitive has none, so the
            // flag sends the whole mesh to RecalculateNormals at the end.
            everyNormal = false;
        }
        if (const int uvs = Attribute(primitive, "TEXCOORD_0"); uvs != -1) {
            const std::vector<glm::vec2> values = document.ReadVec2(uvs, part + " TEXCOORD_0");
            CheckPerVertex(document, values, count, part + " TEXCOORD_0");
            mesh->uvs.insert(mesh->uvs.end(), values.begin(), values.end());
        } else {
            // Pads with zeros up to the end of this primitive, which keeps the next primitive's
            // coordinates aligned with its vertices.
            mesh->uvs.resize(base + count, glm::vec2(0.0f));
        }
        const glm::vec4 baseColor = BaseColor(document, primitive.material, part);
        const std::vector<glm::vec4> colors =
            ReadColors(document, Attribute(primitive, "COLOR_0"), count, part + " COLOR_0");
        CheckPerVertex(document, colors, count, part + " COLOR_0");
        for (const glm::vec4& color : colors) {
            // Clamping comes before the product: a stored 1.5 with a base of 0.5 gives 0.5, not
            // 0.75. Both factors lie in 0 to 1, so the result does too.
            mesh->colors.push_back(glm::clamp(color, 0.0f, 1.0f) * baseColor);
        }
        if (jointCount > 0) {
            AppendSkinning(document, primitive, count, jointCount, part, *mesh);
        }
        for (const std::uint32_t index : indices) {
            // If the first primitive has 100 vertices, index 2 of the second becomes 102.
            mesh->indices.push_back(static_cast<std::uint32_t>(base + index));
        }
    }
    // Skinned vertices are left alone because in glTF the joints place a skinned mesh, not the
    // node that shows it.
    if (jointCount == 0) {
        const glm::mat4 placement = RigidPlacement(document, nodes);
        // The inverse transpose keeps normals perpendicular to their surface under uneven scaling:
        // stretching x by 2 multiplies a normal's x by 0.5. Taking the 3x3 part drops the
        // translation, which must not affect directions.
        const glm::mat3 normalMatrix = glm::inverseTranspose(glm::mat3(placement));
        for (glm::vec3& vertex : mesh->vertices) {
            vertex = glm::vec3(placement * glm::vec4(vertex, 1.0f));
        }
        for (glm::vec3& normal : mesh->normals) {
            normal = normalMatrix * normal;
        }
    }
    // Runs after the placement, which can change lengths. A normal of almost no length becomes
    // straight up, since dividing by zero would give NaN.
    for (glm::vec3& normal : mesh->normals) {
        const float length = glm::length(normal);
        normal = length > 1e-12f ? normal / length : glm::vec3(0.0f, 1.0f, 0.0f);
    }
    // Comes last so that the normals are worked out from the placed vertices and the merged
    // indices.
    if (!everyNormal) {
        mesh->RecalculateNormals();
    }
    return mesh;
}

}  // namespace platform
