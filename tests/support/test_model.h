// Small glTF models built in code for tests and the fuzz corpus: a skinned strip of three joints
// (root at the origin, "mid" 1 above it, "tip" 1 above that), two primitives with their own base
// colours, a material with a role and a texture file, and clips that bend "mid" about z.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <tiny_gltf.h>

namespace test_model {

// Appends `bytes` to buffer 0 as a new buffer view and returns an accessor over it.
int AddAccessor(tinygltf::Model& model, const std::vector<std::uint8_t>& bytes, int componentType,
                int type, std::size_t count);
// The bytes of `values`, as written in memory.
template <class T>
std::vector<std::uint8_t> Bytes(const std::vector<T>& values) {
    const auto* begin = reinterpret_cast<const std::uint8_t*>(values.data());
    return std::vector<std::uint8_t>(begin, begin + values.size() * sizeof(T));
}
int AddFloats(tinygltf::Model& model, const std::vector<float>& values, int type);

// The skinned strip. Clips: "bend" turns "mid" from 0 to 90 degrees about +z over 1 s and back by
// 2 s (linear); "snap" holds "mid" at 0 until 1 s, then 90 degrees (step).
tinygltf::Model SkinnedStrip();
// A rigid triangle without skin, material or animation, on a node moved by `offsetX`.
tinygltf::Model RigidTriangle(double offsetX = 0.0);

// The model as the bytes of a .glb file.
std::string WriteGlb(const tinygltf::Model& model);

}  // namespace test_model
