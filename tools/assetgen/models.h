// The game's models, one function per model; each family lives in its own file.
#pragma once

#include "model_data.h"

namespace assetgen {

// ---- The angler (angler_model.cpp) ----
ModelData MakeAngler();

// ---- Fish (fish_model.cpp) ----
inline constexpr int kSpeciesCount = 4;  // the species of content/fish.json, in order
ModelData MakeFish(int species);

// ---- Gear (gear_models.cpp) ----
inline constexpr int kPoleCount = 3;  // the poles and baits of content/gear.json, in order
inline constexpr int kBaitCount = 3;
ModelData MakePole(int index);
ModelData MakeBait(int index);
ModelData MakeHook();
ModelData MakeBobber();

// ---- Scenery (scenery_models.cpp) ----
ModelData MakePine();
ModelData MakeHill();

}  // namespace assetgen
