// The material a model's primitives share (declared in gltf_mesh.h).
#include <optional>
#include <set>
#include <string>
#include <utility>

#include "model/gltf_mesh.h"

namespace platform {
namespace {

struct RoleName {
    const char* name;
    RenderRole role;
};
// Matching is exact, including case: "cutMask" is found, "cutmask" is not. A role added here also
// belongs in kRoleList, or the error message will leave it out.
constexpr RoleName kRoleNames[] = {
    {"opaque", RenderRole::Opaque},   {"ice", RenderRole::Ice},
    {"cutMask", RenderRole::CutMask}, {"water", RenderRole::Water},
    {"outline", RenderRole::Outline}, {"transparent", RenderRole::Transparent},
    {"unlit", RenderRole::Unlit},
};
constexpr const char* kRoleList =
    "an extras.role of opaque, ice, cutMask, water, outline, transparent or unlit";

// A role in the extras wins over the alpha mode. One that is present but unknown, or not a string,
// fails instead of falling back, so a typing mistake does not go unnoticed. Without a role,
// "BLEND" gives Transparent and any other mode, "MASK" included, gives Opaque.
RenderRole ReadRole(const GltfDocument& document, const tinygltf::Material& material,
                    const std::string& part) {
    if (material.extras.IsObject() && material.extras.Has("role")) {
        const tinygltf::Value& role = material.extras.Get("role");
        if (role.IsString()) {
            for (const RoleName& entry : kRoleNames) {
                if (role.Get<std::string>() == entry.name) {
                    return entry.role;
                }
            }
        }
        document.Fail(part, kRoleList);
    }
    return material.alphaMode == "BLEND" ? RenderRole::Transparent : RenderRole::Opaque;
}

// The file name of the material's base colour texture; empty for none.
std::string ReadTextureFile(const GltfDocument& document, const tinygltf::Material& material,
                            const std::string& part) {
    const int texture = material.pbrMetallicRoughness.baseColorTexture.index;
    // The parser's value for an absent texture, which is allowed; any other bad index fails below.
    if (texture == -1) {
        return {};
    }
    const auto& model = document.Model();
    const std::size_t textureIndex =
        document.Index(texture, model.textures.size(), part + " base colour texture");
    const std::string texturePart = "texture " + std::to_string(textureIndex);
    const tinygltf::Image& image = model.images[document.Index(
        model.textures[textureIndex].source, model.images.size(), texturePart + " image")];
    // The uri is later appended to the texture folder, so it must be a relative path written
    // literally. "skins/a.png" passes; a leading slash, a backslash, a colon (as in "data:" or a
    // drive letter) or a percent escape fails.
    const std::string& uri = image.uri;
    // Embedded images never get here: the parser's image loader refuses them.
    if (uri.empty() || uri.front() == '/' || uri.find('\\') != std::string::npos ||
        uri.find(':') != std::string::npos || uri.find('%') != std::string::npos) {
        document.Fail(texturePart, "a plain relative file name as its uri, found '" + uri + "'");
    }
    return uri;
}

}  // namespace

Asset<Material> ReadModelMaterial(const GltfDocument& document, std::string_view textureFolder,
                                  std::string name) {
    const auto& model = document.Model();
    // The set drops repeats, so a material used by several primitives is read once. Primitives
    // without a material add -1.
    std::set<int> used;
    for (const tinygltf::Primitive& primitive : model.meshes.at(0).primitives) {
        used.insert(primitive.material);
    }
    // Empty until the first look is read; each later look must equal it. Only role and texture are
    // compared, since base colours go into the vertex colours: a red and a blue material, both
    // opaque and untextured, can share.
    std::optional<std::pair<RenderRole, std::string>> shared;
    for (const int index : used) {
        std::pair<RenderRole, std::string> look{RenderRole::Opaque, ""};
        if (index != -1) {
            const std::string part = "material " + std::to_string(index);
            const tinygltf::Material& material =
                model.materials[document.Index(index, model.materials.size(), part)];
            look = {ReadRole(document, material, part), ReadTextureFile(document, material, part)};
        }
        if (shared && *shared != look) {
            document.Fail("materials",
                          "every primitive's material with the same role and "
                          "texture (one model is drawn at once)");
        }
        shared = std::move(look);
    }
    auto material = Asset<Material>::Make();
    material->name = std::move(name);
    // Relies on the mesh having at least one primitive, otherwise `shared` holds nothing.
    material->role = shared->first;
    if (!shared->second.empty()) {
        // An empty folder adds no slash, which would make the path absolute.
        material->texture = textureFolder.empty()
                                ? shared->second
                                : std::string(textureFolder) + "/" + shared->second;
    }
    return material;
}

}  // namespace platform
