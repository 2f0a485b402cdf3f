/*
 * Turns the bytes of a .glb file into a ModelAsset. Parse checks the header and size, runs
 * tinygltf with callbacks that keep it away from the file system, and reports failures as
 * ContentError. LoadModel then reads nodes, skeleton, mesh, material and clips from the parsed
 * document, in an order set by what each step needs from the earlier ones.
 */
#include "model/model_loader.h"

#include <cstdint>
#include <exception>
#include <limits>
#include <string>

#include "content/content_files.h"
#include "content/printable_text.h"
#include "model/gltf_document.h"
#include "model/gltf_mesh.h"
#include "model/gltf_nodes.h"
#include "model/gltf_skeleton.h"

namespace platform {
namespace {

// The parser is handed bytes only: every file it might look for is missing, and embedded images
// are refused (a texture is a PNG file beside the model).
bool NoFile(const std::string&, void*) {
    return false;
}
std::string SamePath(const std::string& path, void*) {
    return path;
}
bool ReadNoFile(std::vector<unsigned char>*, std::string* error, const std::string& path, void*) {
    if (error != nullptr) {
        *error += "no file '" + path + "' next to a model read from memory\n";
    }
    return false;
}
bool WriteNoFile(std::string*, const std::string&, const std::vector<unsigned char>&, void*) {
    return false;
}
bool RefuseEmbeddedImage(tinygltf::Image*, const int, std::string* error, std::string*, int, int,
                         const unsigned char*, int, void*) {
    if (error != nullptr) {
        *error += "an embedded image (textures are PNG files next to the model)\n";
    }
    return false;
}

// The parser's first line of error, without its line break.
std::string FirstLine(const std::string& text) {
    // Without a line break `find` gives npos, and `substr` then takes the whole text.
    const std::string line = text.substr(0, text.find('\n'));
    return line.empty() ? "no reason given" : line;
}

// The file name without folder and extension: "content/assets/angler.glb" gives "angler".
std::string Stem(std::string_view displayName) {
    const std::size_t slash = displayName.find_last_of('/');
    std::string_view name =
        slash == std::string_view::npos ? displayName : displayName.substr(slash + 1);
    // Only the last extension goes: "angler.v2.glb" gives "angler.v2", and a name without a dot is
    // kept whole.
    return std::string(name.substr(0, name.find_last_of('.')));
}

tinygltf::Model Parse(std::string_view bytes, const std::string& displayName) {
    if (bytes.size() < 4 || bytes.substr(0, 4) != "glTF") {
        throw ContentError(displayName + ": expected a binary glTF file (.glb) starting 'glTF'");
    }
    // The parser takes the length as an unsigned int, so a larger size would be cut short by the
    // cast below.
    if (bytes.size() > std::numeric_limits<std::uint32_t>::max()) {
        throw ContentError(displayName + ": expected a .glb of less than 4 GiB");
    }
    tinygltf::TinyGLTF parser;
    // Both sets of callbacks must be in place before loading, since the parser calls them while it
    // reads.
    parser.SetFsCallbacks({&NoFile, &SamePath, &ReadNoFile, &WriteNoFile, nullptr});
    parser.SetImageLoader(&RefuseEmbeddedImage, nullptr);
    tinygltf::Model model;
    std::string error;
    std::string warning;
    bool parsed = false;
    try {
        parsed = parser.LoadBinaryFromMemory(&model, &error, &warning,
                                             reinterpret_cast<const unsigned char*>(bytes.data()),
                                             static_cast<unsigned int>(bytes.size()), "");
    } catch (const std::exception& exception) {
        error = exception.what();
    }
    // Error text counts as failure even when the parser reports success. Warnings are collected
    // but do not stop the load.
    if (!parsed || !error.empty()) {
        throw ContentError(displayName +
                           ": expected a binary glTF 2.0 file: " + PrintableText(FirstLine(error)));
    }
    return model;
}

}  // namespace

ModelAsset LoadModel(std::string_view bytes, std::string_view displayName,
                     std::string_view textureFolder) {
    // Declared before `nodes`, which keeps a reference to it.
    const GltfDocument document(Parse(bytes, std::string(displayName)), std::string(displayName));
    const GltfNodes nodes(document);
    SkinJoints skin = ReadSkeleton(document, nodes);
    const std::string name = Stem(displayName);
    ModelAsset model;
    model.mesh = ReadMergedMesh(document, nodes, skin.skeleton.joints.size(), name);
    model.material = ReadModelMaterial(document, textureFolder, name);
    model.clips = ReadClips(document, skin);
    // Moved out last, because the mesh needs the joint count and ReadClips needs the whole skin.
    model.skeleton = std::move(skin.skeleton);
    return model;
}

}  // namespace platform
