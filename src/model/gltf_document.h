// A parsed glTF document with checked access to its parts (internal to the model module): every
// index is checked against its list and every accessor's bytes against its buffer before they
// are read, and each fault throws ContentError naming the file, the part and what was expected.
#pragma once

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include <tiny_gltf.h>
#include <glm/ext/vector_uint4_sized.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

namespace platform {

class GltfDocument {
  public:
    GltfDocument(tinygltf::Model model, std::string displayName)
        : _model(std::move(model)), _displayName(std::move(displayName)) {}

    const tinygltf::Model& Model() const { return _model; }
    const std::string& DisplayName() const { return _displayName; }

    // ---- Errors ----
    // Throws ContentError "<file>: <part>: expected <expected>".
    [[noreturn]] void Fail(std::string_view part, std::string_view expected) const;

    // ---- Indexes ----
    // `index` when it names an element of a list of `size`; fails naming `part` otherwise.
    std::size_t Index(int index, std::size_t size, std::string_view part) const;
    const tinygltf::Node& Node(int index, std::string_view part) const;

    // ---- Accessors ---- `part` says what the accessor holds, for messages.
    // Floats of a FLOAT accessor of `type` (TINYGLTF_TYPE_*), or of normalised integers when
    // `normalizedIntegers` is set; every value finite.
    std::vector<float> ReadFloats(int accessor, int type, std::string_view part,
                                  bool normalizedIntegers = false) const;
    std::vector<glm::vec2> ReadVec2(int accessor, std::string_view part) const;
    std::vector<glm::vec3> ReadVec3(int accessor, std::string_view part) const;
    std::vector<glm::vec4> ReadVec4(int accessor, std::string_view part,
                                    bool normalizedIntegers = false) const;
    // Unsigned integers of an accessor of `type` with one of `componentTypes`.
    std::vector<std::uint32_t> ReadUnsigned(int accessor, int type,
                                            std::initializer_list<int> componentTypes,
                                            std::string_view part) const;

  private:
    // The accessor's bytes: element i starts at data + i * stride. Checks the component type
    // against `componentTypes`, the type against `type`, and that every element lies inside its
    // buffer view and the view inside its buffer.
    struct Elements {
        const unsigned char* data = nullptr;
        std::size_t count = 0;
        std::size_t stride = 0;
        int componentType = 0;
        int components = 0;
    };
    Elements Locate(int accessor, int type, std::initializer_list<int> componentTypes,
                    std::string_view part) const;

    tinygltf::Model _model;
    std::string _displayName;
};

}  // namespace platform
