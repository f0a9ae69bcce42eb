#pragma once
#include <memory>
#include <vector>

#include "board/cell_data.hpp"
#include "board/grid_info_assigner.hpp"
#include "board/start_info.hpp"
#include "board/texture_pack.hpp"
#include "engine/engine.hpp"
#include "engine/inline_vector.hpp"
#include "engine/mono_singleton.hpp"
#include "engine/render/material.hpp"

namespace stackhive {

class CellController;
class HexagonController;

// Builds the board from the current layout on offset-column hexagonal
// coordinates, keeps the grid plan, and answers the neighbour query.
class GridManager : public hive::MonoSingleton<GridManager> {
 public:
  enum class TransferType { Send = 0, Take = 1 };

  static constexpr float CELL_HORIZONTAL_OFFSET = 0.85f;
  static constexpr float CELL_VERTICAL_OFFSET = 0.95f;

  hive::Template CellPrefab;
  hive::Template hexagonBlockPrefab;
  std::shared_ptr<hive::Material> BlockMaterial;
  std::shared_ptr<hive::Material> lockedMaterial;
  std::shared_ptr<hive::Material> cellMat;
  TexturePack texturePack;
  int _gridSizeX = 0;
  int _gridSizeY = 0;
  float VERTICAL_PLACEMENT_OFFSET = 0.2f;
  // Indexed [x][y]; empty until the grid is built.
  std::vector<std::vector<CellData>> GridPlan;
  std::vector<StartInfo> startInfos;
  std::vector<hive::Ref<CellController>> scoreLockedCells;
  std::vector<hive::Ref<CellController>> cells;
  hive::Ref<GridInfoAssigner> CurrentGridInfo;

  void Start() override;

  void GenerateGrid();
  // A new tile of `kind` from `prefab`, with a material of its own: standing at a world
  // position, or at a local position (unrotated) under `parent`.
  HexagonController* CreateTile(const hive::Template& prefab, TextureEnum kind, hive::Vector3 position,
                                hive::Transform* parent) const;
  HexagonController* CreateTileAt(const hive::Template& prefab, TextureEnum kind, hive::Transform& parent,
                                  hive::Vector3 localPosition) const;
  void SpawnHexagon(int index, hive::Vector3 position, hive::Transform& anchor,
                    std::shared_ptr<hive::Material> material, TextureEnum texture);
  bool ContainsInStartInfo(int x, int y, int& index) const;
  void DestroyPreviousGrid();
  // At most six.
  hive::InlineVector<hive::Vector2, 6> GetNeighboursCoordinates(hive::Vector2 controlGridCoordinate) const;

  void LockCells(std::vector<std::vector<CellData>>& cellData, int x, int y, CellController& cellController);
  void CheckLockedCells(int score);

  // The record at a cell coordinate, truncated to whole numbers; null off the plan.
  CellData* RecordAt(hive::Vector2 coordinate);
  int planColumns() const { return static_cast<int>(GridPlan.size()); }
  int planRows() const { return GridPlan.empty() ? 0 : static_cast<int>(GridPlan[0].size()); }
  // The cells whose plates a ray going down onto the board can meet first, in the order the board made
  // them: the cells under the points where it enters and leaves the plates' height, and their
  // neighbours. False, with none, when the ray is too flat for so few to be sure of it.
  bool CellsUnder(const hive::Ray& ray, hive::InlineVector<CellController*, 14>& out) const;
  // No cell is running a merge routine.
  bool BoardAtRest() const;
  // Where the cell at a grid position stands.
  static hive::Vector3 CellPosition(int x, int y);
};

}  // namespace stackhive
