// Copies of materials that differ from their source only in colour: one copy per (source,
// colour), shared by every renderer tinted alike, kept for as long as some renderer draws with it.
#pragma once

#include <glm/vec4.hpp>

#include "core/asset.h"
#include "render_model/material.h"

namespace platform::tinted_materials {

// A copy of `source` with `color` as its colour. An earlier copy is handed out again while it
// still equals that (nobody has changed it or the source since); otherwise a new one is made.
Asset<Material> Tinted(const Asset<Material>& source, glm::vec4 color);

// The material `tinted` was copied from; empty when it is no copy made by Tinted.
Asset<Material> SourceOf(const Asset<Material>& tinted);

}  // namespace platform::tinted_materials
