/*
 * Turns accessors of a parsed glTF model into plain vectors, with the checks on an accessor's
 * layout made before its bytes are read. Each read goes through Locate, which follows accessor,
 * buffer view and buffer and returns a pointer, a count and a stride. ReadFloats and ReadUnsigned
 * walk the elements with these and decode each component through ComponentValue, and the ReadVec
 * methods regroup the flat result of ReadFloats. Faults found on the way end in Fail, which
 * throws, so a caller gets the complete data or none.
 */
#include "model/gltf_document.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

#include "content/content_files.h"
#include "content/printable_text.h"

namespace platform {
namespace {

// Serves the messages only. A type without a case keeps its number, so it can still be found in
// the file.
std::string ComponentTypeName(int componentType) {
    switch (componentType) {
        case TINYGLTF_COMPONENT_TYPE_BYTE:
            return "BYTE";
        case TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE:
            return "UNSIGNED_BYTE";
        case TINYGLTF_COMPONENT_TYPE_SHORT:
            return "SHORT";
        case TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT:
            return "UNSIGNED_SHORT";
        case TINYGLTF_COMPONENT_TYPE_UNSIGNED_INT:
            return "UNSIGNED_INT";
        case TINYGLTF_COMPONENT_TYPE_FLOAT:
            return "FLOAT";
        default:
            return "component type " + std::to_string(componentType);
    }
}

std::string TypeName(int type) {
    switch (type) {
        case TINYGLTF_TYPE_SCALAR:
            return "SCALAR";
        case TINYGLTF_TYPE_VEC2:
            return "VEC2";
        case TINYGLTF_TYPE_VEC3:
            return "VEC3";
        case TINYGLTF_TYPE_VEC4:
            return "VEC4";
        case TINYGLTF_TYPE_MAT4:
            return "MAT4";
        default:
            return "type " + std::to_string(type);
    }
}

// Multiplied by ComponentSize this gives the bytes of one element: a MAT4 of FLOAT takes 16 * 4 =
// 64.
int ComponentsOf(int type) {
    switch (type) {
        case TINYGLTF_TYPE_SCALAR:
            return 1;
        case TINYGLTF_TYPE_VEC2:
            return 2;
        case TINYGLTF_TYPE_VEC3:
            return 3;
        case TINYGLTF_TYPE_VEC4:
            return 4;
        case TINYGLTF_TYPE_MAT4:
            return 16;
        default:
            return 0;
    }
}

std::size_t ComponentSize(int componentType) {
    switch (componentType) {
        case TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE:
            return 1;
        case TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT:
            return 2;
        default:
            return 4;  // UNSIGNED_INT and FLOAT; Locate admits no other type
    }
}

// Copies the bytes instead of casting the pointer, because an address inside the buffer need not
// be aligned for T and reading through a cast would be undefined behaviour.
template <class T>
T Load(const unsigned char* at) {
    T value;
    std::memcpy(&value, at, sizeof(T));
    return value;
}

// One component as a number: floats as they are, unsigned integers as they are or, normalised,
// divided by their largest value.
double ComponentValue(const unsigned char* at, int componentType, bool normalize) {
    // A double holds every 32-bit unsigned integer and every float exactly, so one return type
    // serves both readers. A stored byte 51 gives 51 / 255 = 0.2 when normalised and 51 when not;
    // UNSIGNED_INT and FLOAT ignore the flag.
    switch (componentType) {
        case TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE:
            return normalize ? Load<std::uint8_t>(at) / 255.0 : Load<std::uint8_t>(at);
        case TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT:
            return normalize ? Load<std::uint16_t>(at) / 65535.0 : Load<std::uint16_t>(at);
        case TINYGLTF_COMPONENT_TYPE_UNSIGNED_INT:
            return Load<std::uint32_t>(at);
        default:
            return Load<float>(at);
    }
}

}  // namespace

void GltfDocument::Fail(std::string_view part, std::string_view expected) const {
    // Parts and values may quote names from the file.
    throw ContentError(_displayName + ": " +
                       PrintableText(std::string(part) + ": expected " + std::string(expected)));
}

std::size_t GltfDocument::Index(int index, std::size_t size, std::string_view part) const {
    // The sign is tested before the cast, which would turn -1 into a huge number. The parser
    // leaves -1 where a reference is absent, so a missing but required reference fails here too,
    // as does any index into an empty list.
    if (index < 0 || static_cast<std::size_t>(index) >= size) {
        Fail(part, "an index from 0 to " + std::to_string(size) + " (exclusive), found " +
                       std::to_string(index));
    }
    return static_cast<std::size_t>(index);
}

const tinygltf::Node& GltfDocument::Node(int index, std::string_view part) const {
    return _model.nodes[Index(index, _model.nodes.size(), part)];
}

// The checks run from accessor to view to buffer because each lookup uses an index found in the
// one before. The returned pointer aims into _model's own buffer, so it must not outlive this
// document.
GltfDocument::Elements GltfDocument::Locate(int accessorIndex, int type,
                                            std::initializer_list<int> componentTypes,
                                            std::string_view part) const {
    const std::string where =
        std::string(part) + " (accessor " + std::to_string(accessorIndex) + ")";
    const tinygltf::Accessor& accessor = _model.accessors[Index(
        accessorIndex, _model.accessors.size(), std::string(part) + " accessor")];
    // Joined for the messages, for example "FLOAT or UNSIGNED_BYTE or UNSIGNED_SHORT".
    std::string allowed;
    for (const int componentType : componentTypes) {
        allowed += (allowed.empty() ? "" : " or ") + ComponentTypeName(componentType);
    }
    // A sparse accessor replaces some elements with values stored elsewhere, which a walk by
    // stride would miss.
    if (accessor.sparse.isSparse) {
        Fail(where, "a plain accessor, not a sparse one");
    }
    if (std::find(componentTypes.begin(), componentTypes.end(), accessor.componentType) ==
            componentTypes.end() ||
        accessor.type != type) {
        Fail(where, allowed + " " + TypeName(type) + ", found " +
                        ComponentTypeName(accessor.componentType) + " " + TypeName(accessor.type));
    }
    // Beyond refusing empty data, this keeps `accessor.count - 1` in the last check from wrapping
    // around to a huge value.
    if (accessor.count == 0) {
        Fail(where, "at least one element");
    }
    const tinygltf::BufferView& view = _model.bufferViews[Index(
        accessor.bufferView, _model.bufferViews.size(), where + " buffer view")];
    const tinygltf::Buffer& buffer =
        _model.buffers[Index(view.buffer, _model.buffers.size(), where + " buffer")];
    // The length is compared with what remains after the offset, since offset + length could
    // overflow. In a buffer of 100 bytes, a view at 80 with length 30 fails because 30 > 20. The
    // order matters: the subtraction is valid only once the offset is known to fit.
    if (view.byteOffset > buffer.data.size() ||
        view.byteLength > buffer.data.size() - view.byteOffset) {
        Fail(where, "a buffer view inside its buffer of " + std::to_string(buffer.data.size()) +
                        " bytes, found bytes " + std::to_string(view.byteOffset) + " + " +
                        std::to_string(view.byteLength));
    }
    const int components = ComponentsOf(type);
    const std::size_t elementSize = ComponentSize(accessor.componentType) * components;
    // A stride of 0 means the elements are tightly packed, so a VEC3 of FLOAT then advances 12
    // bytes at a time.
    const std::size_t stride = view.byteStride == 0 ? elementSize : view.byteStride;
    // A larger stride is normal where attributes are interleaved; a smaller one would make
    // elements overlap. For a VEC3 of FLOAT, 12 and 32 pass, while 8 (too small) and 14 (not a
    // multiple of 4) fail.
    if (stride < elementSize || stride % ComponentSize(accessor.componentType) != 0) {
        Fail(where, "a byte stride of at least " + std::to_string(elementSize) +
                        " bytes, a multiple of the component's size, found " +
                        std::to_string(view.byteStride));
    }
    // The last element must end inside the view (written so that nothing can overflow).
    const std::size_t available = view.byteLength;
    // The last element needs only its own size, not a full stride. In a view of 100 bytes, packed
    // VEC3 floats from byte 4 give (100 - 4 - 12) / 12 = 7, so count may reach 8: the last element
    // starts at 88 and ends exactly at 100.
    if (accessor.byteOffset > available || elementSize > available - accessor.byteOffset ||
        accessor.count - 1 > (available - accessor.byteOffset - elementSize) / stride) {
        Fail(where, std::to_string(accessor.count) + " elements inside its buffer view of " +
                        std::to_string(available) + " bytes (from byte " +
                        std::to_string(accessor.byteOffset) + ")");
    }
    return {buffer.data.data() + view.byteOffset + accessor.byteOffset, accessor.count, stride,
            accessor.componentType, components};
}

// The result is flat: component c of element i is at i * components + c, with any gaps between
// interleaved elements left out.
std::vector<float> GltfDocument::ReadFloats(int accessorIndex, int type, std::string_view part,
                                            bool normalizedIntegers) const {
    // The lists are named variables because a conditional expression cannot choose between braced
    // lists, and because their arrays then live until the method returns.
    std::initializer_list<int> floatOnly{TINYGLTF_COMPONENT_TYPE_FLOAT};
    std::initializer_list<int> withIntegers{TINYGLTF_COMPONENT_TYPE_FLOAT,
                                            TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE,
                                            TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT};
    const Elements elements =
        Locate(accessorIndex, type, normalizedIntegers ? withIntegers : floatOnly, part);
    // Integers without the normalized flag are plain counts, not fractions, so they are refused
    // instead of being scaled. The accessor is looked up unchecked here because Locate has already
    // validated its index.
    if (elements.componentType != TINYGLTF_COMPONENT_TYPE_FLOAT &&
        !_model.accessors[static_cast<std::size_t>(accessorIndex)].normalized) {
        Fail(std::string(part) + " (accessor " + std::to_string(accessorIndex) + ")",
             "FLOAT or normalized integers");
    }
    const std::size_t componentSize = ComponentSize(elements.componentType);
    std::vector<float> values;
    values.reserve(elements.count * elements.components);
    for (std::size_t i = 0; i < elements.count; ++i) {
        const unsigned char* element = elements.data + i * elements.stride;
        for (int c = 0; c < elements.components; ++c) {
            // Normalising is always right at this point: integers that got this far carry the
            // flag, and floats are unaffected by it.
            const double value =
                ComponentValue(element + c * componentSize, elements.componentType, true);
            // NaN and infinity can be stored in FLOAT data. Stopping them here lets later geometry
            // work rely on finite numbers.
            if (!std::isfinite(value) || std::abs(value) > std::numeric_limits<float>::max()) {
                Fail(std::string(part) + " (accessor " + std::to_string(accessorIndex) +
                         ") element " + std::to_string(i),
                     "finite numbers");
            }
            values.push_back(static_cast<float>(value));
        }
    }
    return values;
}

std::vector<glm::vec2> GltfDocument::ReadVec2(int accessor, std::string_view part) const {
    const std::vector<float> values = ReadFloats(accessor, TINYGLTF_TYPE_VEC2, part);
    // Locate has enforced the type, so the float count divides evenly. A glm::vec2 is two adjacent
    // floats, which lets the block copy keep the order: floats 0 and 1 become vector 0. ReadVec3
    // and ReadVec4 work the same way.
    std::vector<glm::vec2> vectors(values.size() / 2);
    std::memcpy(vectors.data(), values.data(), values.size() * sizeof(float));
    return vectors;
}

std::vector<glm::vec3> GltfDocument::ReadVec3(int accessor, std::string_view part) const {
    const std::vector<float> values = ReadFloats(accessor, TINYGLTF_TYPE_VEC3, part);
    std::vector<glm::vec3> vectors(values.size() / 3);
    std::memcpy(vectors.data(), values.data(), values.size() * sizeof(float));
    return vectors;
}

std::vector<glm::vec4> GltfDocument::ReadVec4(int accessor, std::string_view part,
                                              bool normalizedIntegers) const {
    const std::vector<float> values =
        ReadFloats(accessor, TINYGLTF_TYPE_VEC4, part, normalizedIntegers);
    std::vector<glm::vec4> vectors(values.size() / 4);
    std::memcpy(vectors.data(), values.data(), values.size() * sizeof(float));
    return vectors;
}

// List only unsigned types in `componentTypes`: a FLOAT admitted here would lose its fraction in
// the cast. Values come back as stored, so a byte 200 stays 200 even if the accessor is marked
// normalized.
std::vector<std::uint32_t> GltfDocument::ReadUnsigned(int accessorIndex, int type,
                                                      std::initializer_list<int> componentTypes,
                                                      std::string_view part) const {
    const Elements elements = Locate(accessorIndex, type, componentTypes, part);
    const std::size_t componentSize = ComponentSize(elements.componentType);
    std::vector<std::uint32_t> values;
    values.reserve(elements.count * elements.components);
    for (std::size_t i = 0; i < elements.count; ++i) {
        const unsigned char* element = elements.data + i * elements.stride;
        for (int c = 0; c < elements.components; ++c) {
            // The detour through double loses nothing, even for 4294967295, the largest 32-bit
            // value.
            values.push_back(static_cast<std::uint32_t>(
                ComponentValue(element + c * componentSize, elements.componentType, false)));
        }
    }
    return values;
}

}  // namespace platform
