// Fields of the content files that name asset files (models and textures under content/assets/):
// each reference is checked when its file is read, so a missing or broken asset stops the start
// with one message naming the field, the asset and what was expected.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "model/model_asset.h"
#include "model/skeleton_animator.h"
#include "scene/json_fields.h"

// A model file and what it holds once loaded (shared by every scene built from the content).
struct ModelReference {
    std::string path;  // content path, e.g. "assets/pole_0.glb"; empty for none
    std::shared_ptr<const platform::ModelAsset> model;

    explicit operator bool() const { return model != nullptr; }
};

// Reads the field `name` as the content path of a .glb and loads the model; with `clips`, the model
// must be skinned and have every clip the table names. Throws platform::ContentError naming the
// field, e.g. "content/gear.json: field 'poles[0].model': content/assets/pole_0.glb: no such file".
void ReadModelReference(JsonFields& fields, std::string_view name, ModelReference& reference,
                        const std::vector<platform::StateClips>& clips = {});

// Reads the field `name` as the content path of a PNG and checks the image. Throws ContentError.
void ReadTextureReference(JsonFields& fields, std::string_view name, std::string& path);
