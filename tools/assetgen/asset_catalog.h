// Every file the generator makes, by name, and writing them all to a folder.
#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "model_data.h"
#include "texture_kit.h"

namespace assetgen {

// One file: a model, a texture or a text.
struct AssetFile {
    std::string name;                   // the file's name in the assets folder
    std::function<ModelData()> model;   // for a .glb file
    std::function<Image()> image;       // for a .png file
    std::function<std::string()> text;  // for a text file

    // The file's contents.
    std::string Bytes() const;
};

// The files in the order they are written.
std::vector<AssetFile> AssetCatalog();
// Writes every file of the catalogue into `folder` (made if missing).
void WriteAssets(const std::filesystem::path& folder);

}  // namespace assetgen
