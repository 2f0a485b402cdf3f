/*
 * Builds the list of output files as names paired with functions that make their contents, then
 * turns each entry into bytes and writes it to disk. Listing is cheap because no mesh or image is
 * built until Bytes() calls the entry's maker. Each call builds the contents anew, since nothing
 * is cached.
 */
#include "asset_catalog.h"

#include <fstream>
#include <stdexcept>

#include "gltf_writer.h"
#include "models.h"
#include "png_writer.h"
#include "textures.h"
#include "ui_sprites.h"

namespace assetgen {

namespace {

AssetFile Model(std::string name, std::function<ModelData()> make) {
    // The braces follow AssetFile's member order; the one filled maker tells Bytes() which format
    // to encode.
    return {std::move(name), std::move(make), {}, {}};
}

AssetFile Texture(std::string name, std::function<Image()> make) {
    return {std::move(name), {}, std::move(make), {}};
}

AssetFile Text(std::string name, std::function<std::string()> make) {
    return {std::move(name), {}, {}, std::move(make)};
}

}  // namespace

std::string AssetFile::Bytes() const {
    if (model) {
        return GlbBytes(model());
    }
    // An entry with no maker at all would throw std::bad_function_call here.
    return image ? PngBytes(image()) : text();
}

std::vector<AssetFile> AssetCatalog() {
    std::vector<AssetFile> files;
    files.push_back(Model("angler.glb", MakeAngler));
    for (int i = 0; i < kSpeciesCount; ++i) {
        // Captures i by value because the maker runs after this loop has ended.
        files.push_back(Model("fish_" + std::to_string(i) + ".glb", [i] { return MakeFish(i); }));
    }
    for (int i = 0; i < kPoleCount; ++i) {
        // MakePole gives the reel pole for any index past 1, so a fourth pole needs its own branch
        // there.
        files.push_back(Model("pole_" + std::to_string(i) + ".glb", [i] { return MakePole(i); }));
    }
    for (int i = 0; i < kBaitCount; ++i) {
        files.push_back(Model("bait_" + std::to_string(i) + ".glb", [i] { return MakeBait(i); }));
    }
    files.push_back(Model("hook.glb", MakeHook));
    files.push_back(Model("bobber.glb", MakeBobber));
    files.push_back(Model("pine.glb", MakePine));
    files.push_back(Model("hill.glb", MakeHill));
    files.push_back(Texture("ice.png", MakeIceTexture));
    files.push_back(Texture("snow.png", MakeSnowTexture));
    files.push_back(Texture("water.png", MakeWaterTexture));
    files.push_back(Texture("ui_atlas.png", MakeUiAtlas));
    files.push_back(Text("ui_atlas.txt", MakeUiAtlasIndex));
    return files;
}

void WriteAssets(const std::filesystem::path& folder) {
    std::filesystem::create_directories(folder);
    for (const AssetFile& file : AssetCatalog()) {
        // Made before the file is opened, so a maker that throws leaves the old file untouched.
        const std::string bytes = file.Bytes();
        std::ofstream out(folder / file.name, std::ios::binary | std::ios::trunc);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        // Flushing brings out buffered write errors, and a failed open also ends up here; files
        // already written stay.
        if (!out.flush()) {
            throw std::runtime_error("cannot write " + (folder / file.name).string());
        }
    }
}

}  // namespace assetgen
