#pragma once
#include <memory>

#include "board/texture_pack.hpp"
#include "engine/render/material.hpp"
#include "engine/scene.hpp"
#include "scenes/gameplay_values.hpp"

namespace stackhive {

// Layers of the board's colliders.
inline constexpr int kCellLayer = 8;
inline constexpr int kPickableLayer = 9;

// A board cell: its plates (the solid one takes drops and shadows), where its stack stands, and the
// signs of a cell that a score or a video opens.
hive::Template CellTemplate(const GameplayValues& values, const std::shared_ptr<hive::Material>& cellMat);
// A tile `height` high that casts a shadow and puffs when it breaks; its kind's look comes later.
hive::Template TileTemplate(float height);
// A stack the player can pick up from the offer and drag onto a cell.
hive::Template StackTemplate();
// The sign on a stack's top tile: its top run's length and a bar that fills towards a blast.
hive::Template RunSignTemplate();
// The sign on a locked cell: a padlock and the score that opens it, or a video to watch.
hive::Template LockSignTemplate();
// The "+N" of a blast.
hive::Template ScorePopupTemplate();
// A coin that flies across the canvas to the score counter.
hive::Template CoinTemplate();
// The picture and the colour of every tile kind, for the grid that tiles take their look from.
TexturePack TileTextures();

}  // namespace stackhive
