/*
 * Builds a parent table from the child lists of a glTF document and uses it to place nodes. The
 * constructor checks that the table has no cycles, and WorldMatrix relies on this when it climbs
 * from a node to its root, multiplying by LocalMatrix at each step. LocalMatrix takes a node's
 * matrix if it has one and otherwise composes the result of Transform. The document is held by
 * reference, so it must outlive the object.
 */
#include "model/gltf_nodes.h"

#include <cmath>
#include <string>

#include <glm/gtc/type_ptr.hpp>

#include "model/skeleton_pose.h"

namespace platform {
namespace {

std::string NodePart(std::size_t node) {
    return "node " + std::to_string(node);
}

}  // namespace

GltfNodes::GltfNodes(const GltfDocument& document)
    : _document(document), _parents(document.Model().nodes.size(), -1) {
    const auto& nodes = document.Model().nodes;
    for (std::size_t node = 0; node < nodes.size(); ++node) {
        for (const int child : nodes[node].children) {
            const std::size_t index =
                document.Index(child, nodes.size(), NodePart(node) + " child");
            // A parent already set means the node is listed twice, under two nodes or twice under
            // the same one.
            if (_parents[index] != -1 || index == node) {
                document.Fail(NodePart(index), "a node with at most one parent, not its own");
            }
            _parents[index] = static_cast<int>(node);
        }
    }
    // Climbing from any node reaches a root within as many steps as there are nodes.
    for (std::size_t node = 0; node < nodes.size(); ++node) {
        int at = static_cast<int>(node);
        // With 3 nodes a chain ends at -1 after at most 3 climbs, whereas a ring keeps going and
        // fails once `steps` is 4.
        for (std::size_t steps = 0; at != -1; ++steps) {
            if (steps > nodes.size()) {
                document.Fail(NodePart(node), "a node tree without cycles");
            }
            at = _parents[static_cast<std::size_t>(at)];
        }
    }
}

NodeTransform GltfNodes::Transform(std::size_t nodeIndex) const {
    const tinygltf::Node& node = _document.Model().nodes[nodeIndex];
    const std::string part = NodePart(nodeIndex) + " '" + node.name + "'";
    // LocalMatrix handles nodes with a matrix before it calls this method, so this refusal
    // concerns direct callers, such as the skeleton reader, that need the three parts separately.
    if (!node.matrix.empty()) {
        _document.Fail(part, "translation, rotation and scale rather than a matrix");
    }
    // Returns false for an absent field, which leaves the default from NodeTransform in place. The
    // 1e30 bound keeps the value finite when it is narrowed to float.
    auto check = [&](const std::vector<double>& values, std::size_t size, const char* field) {
        if (!values.empty() && values.size() != size) {
            _document.Fail(part, std::string(field) + " of " + std::to_string(size) + " numbers");
        }
        for (const double value : values) {
            if (!std::isfinite(value) || std::abs(value) > 1e30) {
                _document.Fail(part, std::string(field) + " of finite numbers");
            }
        }
        return !values.empty();
    };
    NodeTransform transform;
    if (check(node.translation, 3, "translation")) {
        transform.translation =
            glm::vec3(node.translation[0], node.translation[1], node.translation[2]);
    }
    if (check(node.rotation, 4, "rotation")) {
        // glTF writes x, y, z, w.
        const glm::quat rotation(
            static_cast<float>(node.rotation[3]), static_cast<float>(node.rotation[0]),
            static_cast<float>(node.rotation[1]), static_cast<float>(node.rotation[2]));
        // Small deviations from unit length are accepted and divided out: (0, 0, 0, 1.2) becomes
        // (0, 0, 0, 1). The negated test also refuses a NaN length, and a zero quaternion never
        // reaches the division.
        const float length = glm::length(rotation);
        if (!(length > 0.5f && length < 1.5f)) {
            _document.Fail(part, "a rotation of unit length");
        }
        transform.rotation = rotation / length;
    }
    if (check(node.scale, 3, "scale")) {
        transform.scale = glm::vec3(node.scale[0], node.scale[1], node.scale[2]);
    }
    return transform;
}

glm::mat4 GltfNodes::LocalMatrix(std::size_t node) const {
    const std::vector<double>& matrix = _document.Model().nodes[node].matrix;
    if (!matrix.empty()) {
        float values[16];
        for (std::size_t i = 0; i < 16; ++i) {
            // The size is tested first, so a matrix shorter than 16 is refused before an element
            // is read past its end.
            if (matrix.size() != 16 || !std::isfinite(matrix[i]) || std::abs(matrix[i]) > 1e30) {
                _document.Fail(NodePart(node), "a matrix of 16 finite numbers");
            }
            values[i] = static_cast<float>(matrix[i]);
        }
        return glm::make_mat4(values);  // both column by column
    }
    const NodeTransform transform = Transform(node);
    return ComposeMatrix(transform.translation, transform.rotation, transform.scale);
}

glm::mat4 GltfNodes::WorldMatrix(std::size_t node) const {
    glm::mat4 matrix = LocalMatrix(node);
    for (int at = _parents[node]; at != -1; at = _parents[static_cast<std::size_t>(at)]) {
        // Ancestors multiply from the left, so for a node under A, itself under B, the result is B
        // * A * node.
        matrix = LocalMatrix(static_cast<std::size_t>(at)) * matrix;
    }
    return matrix;
}

}  // namespace platform
