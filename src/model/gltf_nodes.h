// The node tree of a glTF document (internal to the model module): each node's parent, checked to
// form a tree, and the placements of nodes from their translation, rotation and scale or matrix.
#pragma once

#include <cstddef>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>

#include "model/gltf_document.h"

namespace platform {

struct NodeTransform {
    glm::vec3 translation{0.0f};
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 scale{1.0f};
};

class GltfNodes {
  public:
    // Fails when a child index is out of range, a node has two parents or the tree has a cycle.
    explicit GltfNodes(const GltfDocument& document);

    // The node's parent; -1 for a root.
    int Parent(std::size_t node) const { return _parents[node]; }
    // The translation, rotation and scale of a node that may move (a joint); fails for a matrix
    // or a bad value.
    NodeTransform Transform(std::size_t node) const;
    // The node's placement relative to its parent (by its matrix or its translation, rotation and
    // scale).
    glm::mat4 LocalMatrix(std::size_t node) const;
    // The node's placement in the model's space.
    glm::mat4 WorldMatrix(std::size_t node) const;

  private:
    const GltfDocument& _document;
    std::vector<int> _parents;
};

}  // namespace platform
