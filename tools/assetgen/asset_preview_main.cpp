// icefishing-assetpreview OUT.png FILE [CLIP [HELD]]: draws the catalogue's model FILE (as
// "angler.glb") from the front, the side and three-quarters, or with CLIP at eight moments of
// it from the front and the side, into OUT.png; HELD (a pole) is drawn where the game puts the
// pole on the character. A debugging aid for the generator's looks.
#include <algorithm>
#include <fstream>
#include <iostream>
#include <limits>
#include <string>

#include "asset_catalog.h"
#include "png_writer.h"
#include "pole_placement.h"
#include "preview_raster.h"

namespace {

using namespace assetgen;

// The model of the catalogue's file `name`, moved by `offset`; empty when there is none.
MeshData CatalogMesh(const std::string& name, glm::vec3 offset) {
    for (const AssetFile& file : AssetCatalog()) {
        if (file.name == name && file.model) {
            MeshData mesh = file.model().mesh;
            for (Vertex& vertex : mesh.vertices) {
                vertex.position += offset;
            }
            return mesh;
        }
    }
    return {};
}

// `mesh` with `extra`'s triangles added.
MeshData Joined(MeshData mesh, const MeshData& extra) {
    const auto first = static_cast<std::uint32_t>(mesh.vertices.size());
    mesh.vertices.insert(mesh.vertices.end(), extra.vertices.begin(), extra.vertices.end());
    for (const std::uint32_t index : extra.indices) {
        mesh.indices.push_back(first + index);
    }
    return mesh;
}

void DrawSheet(const ModelData& model, const Clip* clip, const MeshData& held, Image& sheet) {
    glm::vec3 low(std::numeric_limits<float>::max());
    glm::vec3 high(std::numeric_limits<float>::lowest());
    for (const Vertex& vertex : model.mesh.vertices) {
        low = glm::min(low, vertex.position);
        high = glm::max(high, vertex.position);
    }
    const glm::vec3 center = (low + high) * 0.5f;
    const float span = std::max({high.x - low.x, high.y - low.y, high.z - low.z}) * 1.25f;
    if (clip == nullptr) {
        const int tile = sheet.size / 2;
        const MeshData mesh = Joined(model.mesh, held);
        DrawPreview(sheet, 0, 0, tile, mesh, PreviewView::Front, center, span);
        DrawPreview(sheet, tile, 0, tile, mesh, PreviewView::Side, center, span);
        DrawPreview(sheet, 0, tile, tile, mesh, PreviewView::ThreeQuarter, center, span);
        return;
    }
    // Rows of four moments: front, then side, for the first and the second half of the clip.
    const int tile = sheet.size / 4;
    for (int moment = 0; moment < 8; ++moment) {
        const float seconds = clip->times.back() * static_cast<float>(moment) / 8.0f;
        const MeshData mesh = Joined(PosedMesh(model, clip, seconds), held);
        const int left = (moment % 4) * tile;
        const int top = (moment / 4) * 2 * tile;
        DrawPreview(sheet, left, top, tile, mesh, PreviewView::Front, center, span);
        DrawPreview(sheet, left, top + tile, tile, mesh, PreviewView::Side, center, span);
    }
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::cerr << "usage: icefishing-assetpreview OUT.png FILE [CLIP]\n";
        return 2;
    }
    for (const AssetFile& file : AssetCatalog()) {
        if (file.name != argv[2] || !file.model) {
            continue;
        }
        const ModelData model = file.model();
        const Clip* clip = nullptr;
        for (const Clip& candidate : model.clips) {
            if (argc > 3 && candidate.name == argv[3]) {
                clip = &candidate;
            }
        }
        Image sheet(clip ? 1200 : 800);
        std::fill(sheet.rgba.begin(), sheet.rgba.end(), std::uint8_t{235});
        const MeshData held = argc > 4 ? CatalogMesh(argv[4], kPoleGripOnCharacter) : MeshData{};
        DrawSheet(model, clip, held, sheet);
        const std::string bytes = PngBytes(sheet);
        std::ofstream(argv[1], std::ios::binary)
            .write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        std::cout << file.name << ": " << model.mesh.TriangleCount() << " triangles\n";
        return 0;
    }
    std::cerr << "no model named " << argv[2] << "\n";
    return 2;
}
