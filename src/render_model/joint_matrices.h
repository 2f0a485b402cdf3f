// A skinning pose: one matrix per joint, empty for the rest pose. It reads like a vector of
// matrices, but a renderer in its rest pose (every renderer that is never drawn) holds only an
// empty pointer: the matrices and their vector live on the heap once a pose has been set, and
// clearing keeps that storage for the next pose.
#pragma once

#include <cstddef>
#include <initializer_list>
#include <memory>
#include <vector>

#include <glm/mat4x4.hpp>

namespace platform {

class JointMatrices {
  public:
    JointMatrices() = default;
    JointMatrices(const JointMatrices& other) { *this = other; }
    JointMatrices(JointMatrices&&) noexcept = default;
    JointMatrices& operator=(const JointMatrices& other) {
        if (this != &other) {
            *this = other.View();
        }
        return *this;
    }
    JointMatrices& operator=(JointMatrices&&) noexcept = default;
    JointMatrices& operator=(std::vector<glm::mat4> matrices) {
        if (_matrices || !matrices.empty()) {
            Matrices() = std::move(matrices);
        }
        return *this;
    }
    JointMatrices& operator=(std::initializer_list<glm::mat4> matrices) {
        if (_matrices || matrices.size() != 0) {
            Matrices().assign(matrices);
        }
        return *this;
    }

    bool empty() const { return !_matrices || _matrices->empty(); }
    std::size_t size() const { return _matrices ? _matrices->size() : 0; }
    const glm::mat4& at(std::size_t joint) const { return View().at(joint); }
    const glm::mat4* begin() const { return View().data(); }
    const glm::mat4* end() const { return View().data() + size(); }
    void clear() {
        if (_matrices) {
            _matrices->clear();
        }
    }

    // The pose as a vector, for reading, or for writing in place (its storage is made then).
    operator const std::vector<glm::mat4>&() const { return View(); }
    operator std::vector<glm::mat4>&() { return Matrices(); }

    friend bool operator==(const JointMatrices& pose, const std::vector<glm::mat4>& matrices) {
        return pose.View() == matrices;
    }

  private:
    const std::vector<glm::mat4>& View() const {
        static const std::vector<glm::mat4> restPose;
        return _matrices ? *_matrices : restPose;
    }
    std::vector<glm::mat4>& Matrices() {
        if (!_matrices) {
            _matrices = std::make_unique<std::vector<glm::mat4>>();
        }
        return *_matrices;
    }

    std::unique_ptr<std::vector<glm::mat4>> _matrices;
};

}  // namespace platform
