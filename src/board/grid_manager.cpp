/*
 * Builds the board from a level's layout and answers questions about it: which cells a ray may
 * meet, which neighbours a cell has, which record belongs to a coordinate. Start copies the layout
 * and calls GenerateGrid, which fills GridPlan, indexed by column and then row, and makes an
 * object for each open position. The lookups read GridPlan, so they find cells only once it is
 * built. Odd columns stand half a step lower than even ones, a rule that CellPosition, CellsUnder
 * and the neighbour tables must share. Cells locked behind a score wait in scoreLockedCells until
 * CheckLockedCells opens them.
 */
#include "board/grid_manager.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <string>

#include "board/hexagon_controller.hpp"
#include "board/info_manager.hpp"
#include "engine/render/mesh_renderer.hpp"
#include "game/game_manager.hpp"
#include "merge/cell_controller.hpp"

namespace stackhive {

namespace {

// A step in columns and rows; rows are counted downwards, so a dy of -1 is the cell above.
struct Offset {
  int dx, dy;
};
// Clockwise from the top: above, upper right, lower right, below, lower left, upper left.
constexpr Offset kEvenColumn[6] = {{0, -1}, {1, -1}, {1, 0}, {0, 1}, {-1, 0}, {-1, -1}};
// An odd column's half step down puts its side neighbours in the same row and the next, where an
// even column has them in the row before and the same. The upper right of (2,3) is (3,2), but that
// of (3,3) is (4,3).
constexpr Offset kOddColumn[6] = {{0, -1}, {1, 0}, {1, 1}, {0, 1}, {-1, 1}, {-1, 0}};

void SetPlateMaterial(CellController& cell, const std::shared_ptr<hive::Material>& material) {
  if (!cell.opaqueMesh) return;
  if (auto* renderer = cell.opaqueMesh->GetComponent<hive::MeshRenderer>()) renderer->material = material;
}

}  // namespace

void GridManager::Start() {
  // InfoManager's instance must exist by now. With no current layout the start list is empty, and
  // GenerateGrid then makes every position an open cell without tiles.
  GridInfoAssigner* current = InfoManager::instance->GetCurrentInfo();
  startInfos = current != nullptr ? current->startInfos : std::vector<StartInfo>{};
  CurrentGridInfo = current;
  GenerateGrid();
  // This has to follow GenerateGrid, which parents the new cells to this transform. A child
  // without a CellController leaves an empty reference, which BoardAtRest skips.
  for (int i = 0; i < transform().childCount(); ++i) {
    cells.emplace_back(transform().GetChild(i)->gameObject().GetComponent<CellController>());
  }
}

bool GridManager::BoardAtRest() const {
  // The flag shared by all cells settles the quiet case without a loop; when it is set, this
  // board's own cells decide.
  if (!CellController::anyMerging()) return true;
  for (const auto& cell : cells) {
    const CellController* c = cell.get();
    if (c != nullptr && c->merging()) return false;
  }
  return true;
}

namespace {

// Plates stand at most this much above the board (a highlighted cell's grows), and so little higher
// that a steep ray crosses their height over less than a cell's width.
constexpr float kHighestScale = 1.3f;
// Horizontal run per unit of fall beyond which a ray counts as too flat.
constexpr float kFlattest = 1.9f;

}  // namespace

// Collects the cells the ray may meet, ordered by column and then row. False means the ray was not
// judged because it does not fall or is too flat; true with an empty list means that no cell was
// found near it.
bool GridManager::CellsUnder(const hive::Ray& ray, hive::InlineVector<CellController*, 14>& out) const {
  out.clear();
  const hive::Matrix4x4 toBoard = transform().worldToLocalMatrix();
  const hive::Vector3 origin = toBoard.MultiplyPoint3x4(ray.origin);
  const hive::Vector3 direction = toBoard.MultiplyVector(ray.direction);
  const float run = std::sqrt(direction.x * direction.x + direction.z * direction.z);
  // The negated test also turns away a NaN. Comparing run with fall needs no normalised direction;
  // the limit of 1.9 lies about 62 degrees from straight down.
  if (!(direction.y < 0) || run > kFlattest * -direction.y) return false;
  const int columns = planColumns(), rows = planRows();
  // The plates' faces lie between the board and half a step up, scaled with their cell.
  const float heights[2] = {0, VERTICAL_PLACEMENT_OFFSET * 0.5f * kHighestScale};
  struct Spot {
    int x, y;
  };
  // Two heights with seven positions each, the nearest one and its six neighbours, make 14 at
  // most, so neither this array nor `out` can overflow.
  std::array<Spot, 14> found{};
  size_t count = 0;
// These loops stay rolled: the browser loads every byte of code, and a look a frame needs no more speed.
#pragma GCC unroll 1
  for (const float height : heights) {
    // The ray's parameter where it reaches this height; direction.y is below zero here, so the
    // division is defined.
    const float t = (height - origin.y) / direction.y;
    const float px = origin.x + direction.x * t, pz = origin.z + direction.z * t;
    // The nearest cell position to the point: its column or the ones beside, the row nearest in each.
    int bestX = 0, bestY = 0;
    float best = std::numeric_limits<float>::infinity();
    const int column = static_cast<int>(std::lround(px / CELL_HORIZONTAL_OFFSET));
#pragma GCC unroll 1
    for (int x = column - 1; x <= column + 1; ++x) {
      // In C++ -1 % 2 is -1, so the remainder is lifted to 1 to keep column -1 odd. Such columns
      // do occur, as the point may lie off the board.
      const float shift = static_cast<float>(((x % 2) + 2) % 2) * (CELL_VERTICAL_OFFSET * 0.5f);
      const int y = static_cast<int>(std::lround((-pz - shift) / CELL_VERTICAL_OFFSET));
      const float ax = static_cast<float>(x) * CELL_HORIZONTAL_OFFSET;
      const float az = -(shift + static_cast<float>(y) * CELL_VERTICAL_OFFSET);
      const float d = (ax - px) * (ax - px) + (az - pz) * (az - pz);
      if (d < best) {
        best = d;
        bestX = x;
        bestY = y;
      }
    }
    const Offset* offsets = ((bestX % 2) + 2) % 2 == 0 ? kEvenColumn : kOddColumn;
#pragma GCC unroll 1
    // Index -1 stands for the nearest position itself, the others for its neighbours.
    for (int i = -1; i < 6; ++i) {
      const int x = i < 0 ? bestX : bestX + offsets[i].dx, y = i < 0 ? bestY : bestY + offsets[i].dy;
      // The bounds are tested for each spot, not just the nearest one, because a point beyond the
      // edge can still have neighbours on the board.
      if (x < 0 || y < 0 || x >= columns || y >= rows) continue;
      bool seen = false;
      // Both heights tend to yield much the same spots, and each cell must be listed once.
      for (size_t k = 0; k < count && !seen; ++k) seen = found[k].x == x && found[k].y == y;
      if (!seen) found[count++] = {x, y};
    }
  }
  // The board made its cells column by column, each from the top row down. So few spots sort in place,
  // in less code than a general sort.
  for (size_t k = 1; k < count; ++k) {
    // An insertion sort: (2,1), (1,3), (1,0) becomes (1,0), (1,3), (2,1).
    const Spot spot = found[k];
    size_t j = k;
    for (; j > 0 && (found[j - 1].x != spot.x ? found[j - 1].x > spot.x : found[j - 1].y > spot.y); --j) {
      found[j] = found[j - 1];
    }
    found[j] = spot;
  }
  for (size_t k = 0; k < count; ++k) {
    const CellData& r = GridPlan[static_cast<size_t>(found[k].x)][static_cast<size_t>(found[k].y)];
    // Holes have a record but no object and drop out here.
    if (auto* cell = r.CellObject ? r.CellObject->GetComponent<CellController>() : nullptr) out.push_back(cell);
  }
  return true;
}

// Rows run towards negative z. Cell (3,2) lies 3 horizontal steps along x and 2.5 vertical steps
// down. Here x must not be negative, since the plain remainder would shift column -1 the wrong
// way.
hive::Vector3 GridManager::CellPosition(int x, int y) {
  return {static_cast<float>(x) * CELL_HORIZONTAL_OFFSET, 0,
          -(static_cast<float>(x % 2) * (CELL_VERTICAL_OFFSET * 0.5f) + static_cast<float>(y) * CELL_VERTICAL_OFFSET)};
}

void GridManager::GenerateGrid() {
  // The old objects are reachable through their records, so they must be destroyed before the plan
  // is cleared.
  if (!GridPlan.empty()) DestroyPreviousGrid();
  GridPlan.clear();
  if (_gridSizeX <= 0) return;
  // The plan gets its full size before the loop, so the reference to each record holds while its
  // cell is made. A negative height gives columns without rows.
  GridPlan.assign(static_cast<size_t>(_gridSizeX), std::vector<CellData>(static_cast<size_t>(std::max(0, _gridSizeY))));
  for (int x = 0; x < _gridSizeX; ++x) {
    for (int y = 0; y < _gridSizeY; ++y) {
      CellData& r = GridPlan[static_cast<size_t>(x)][static_cast<size_t>(y)];
      r.PosX = x;
      r.PosY = y;
      int index = -1;
      if (ContainsInStartInfo(x, y, index)) {
        const StartInfo& info = startInfos[static_cast<size_t>(index)];
        r.isOpen = info.isOpen;
        r.isLocked = info.isLocked;
        r.unlockWithAd = info.unlockWithAd;
        r.unlockWithScore = info.unlockWithScore;
        r.scoreToUnlock = info.scoreToUnlock;
        r.CellContentList = info.ContentInfo;
      } else {
        // A position the layout does not mention is open and empty; a hole needs an entry with
        // isOpen false.
        r.isOpen = true;
        r.CellContentList.clear();
      }
      if (!r.isOpen) continue;

      hive::GameObject* cellObject = hive::Instantiate(CellPrefab, &transform());
      cellObject->transform().SetPosition(CellPosition(x, y));
      r.CellObject = cellObject;
      cellObject->name = std::to_string(x) + "," + std::to_string(y);
      CellController& cell = *cellObject->GetComponent<CellController>();
      cell.SetCoordinates(static_cast<float>(x), static_cast<float>(y));
      if (r.isLocked) LockCells(GridPlan, x, y, cell);
      if (!r.CellContentList.empty()) {
        for (size_t k = 0; k < r.CellContentList.size(); ++k) {
          const TextureEnum kind = r.CellContentList[k];
          SpawnHexagon(static_cast<int>(k), cellObject->transform().position(), *cell.HexStackParent,
                       texturePack.MaterialFor(kind, *BlockMaterial), kind);
        }
        cell.isOccupied = true;
      }
      // Starter comes last, when the cell has its coordinates, lock and tiles.
      cell.Starter();
    }
  }
}

void GridManager::SpawnHexagon(int index, hive::Vector3 position, hive::Transform& anchor,
                               std::shared_ptr<hive::Material> material, TextureEnum texture) {
  // Tile 0 stands one step above the cell's position and tile 2 three steps, so the bottom tile
  // does not sink into the plate.
  const hive::Vector3 at = position + hive::Vector3(0, VERTICAL_PLACEMENT_OFFSET * static_cast<float>(index + 1), 0);
  hive::GameObject* tile = hive::Instantiate(hexagonBlockPrefab, at, hive::Quaternion::identity(), &anchor);
  tile->GetComponent<HexagonController>()->Initialize(texture, std::move(material));
}

HexagonController* GridManager::CreateTile(const hive::Template& prefab, TextureEnum kind, hive::Vector3 position,
                                           hive::Transform* parent) const {
  auto* tile = hive::Instantiate<HexagonController>(prefab, position, hive::Quaternion::identity(), parent);
  tile->Initialize(kind, texturePack.MaterialFor(kind, *BlockMaterial));
  return tile;
}

// Unlike CreateTile, this sets the tile's place and rotation relative to the parent, after
// parenting, so the tile lines up with a parent that is turned.
HexagonController* GridManager::CreateTileAt(const hive::Template& prefab, TextureEnum kind, hive::Transform& parent,
                                             hive::Vector3 localPosition) const {
  hive::GameObject* tile = hive::Instantiate(prefab, &parent);
  tile->transform().localRotation = hive::Quaternion::identity();
  tile->transform().localPosition = localPosition;
  auto* hex = tile->GetComponent<HexagonController>();
  hex->Initialize(kind, texturePack.MaterialFor(kind, *BlockMaterial));
  return hex;
}

// The first match wins if the layout names a position twice; without a match index becomes -1.
bool GridManager::ContainsInStartInfo(int x, int y, int& index) const {
  for (size_t i = 0; i < startInfos.size(); ++i) {
    if (startInfos[i].Coordinates == std::make_pair(x, y)) {
      index = static_cast<int>(i);
      return true;
    }
  }
  index = -1;
  return false;
}

// Destroys the objects only; the records stay until GenerateGrid clears them.
void GridManager::DestroyPreviousGrid() {
  for (auto& column : GridPlan) {
    for (CellData& r : column) {
      if (r.CellObject) hive::Destroy(r.CellObject.get());
    }
  }
}

// Gives null outside the plan. The pointer holds only until GenerateGrid rebuilds the plan.
CellData* GridManager::RecordAt(hive::Vector2 coordinate) {
  const int x = static_cast<int>(coordinate.x);
  const int y = static_cast<int>(coordinate.y);
  if (x < 0 || y < 0 || x >= planColumns() || y >= planRows()) return nullptr;
  return &GridPlan[static_cast<size_t>(x)][static_cast<size_t>(y)];
}

// Returns up to six coordinates, clockwise from the top. Holes and cells with IsAction set are
// left out, but locked cells are not, so a caller that minds locks must test for them.
hive::InlineVector<hive::Vector2, 6> GridManager::GetNeighboursCoordinates(hive::Vector2 c) const {
  const int cx = static_cast<int>(c.x);
  const Offset* offsets = cx % 2 == 0 ? kEvenColumn : kOddColumn;
  hive::InlineVector<hive::Vector2, 6> result;
  for (int i = 0; i < 6; ++i) {
    const hive::Vector2 n{c.x + static_cast<float>(offsets[i].dx), c.y + static_cast<float>(offsets[i].dy)};
    if (n.x < 0 || n.y < 0) continue;
    if (n.x >= static_cast<float>(planColumns()) || n.y >= static_cast<float>(planRows())) continue;
    const CellData& r = GridPlan[static_cast<size_t>(n.x)][static_cast<size_t>(n.y)];
    if (!r.isOpen) continue;
    const CellController* cell = r.CellObject ? r.CellObject->GetComponent<CellController>() : nullptr;
    if (cell == nullptr || cell->IsAction) continue;
    result.push_back(n);
  }
  return result;
}

void GridManager::LockCells(std::vector<std::vector<CellData>>& cellData, int x, int y, CellController& cell) {
  SetPlateMaterial(cell, lockedMaterial);
  cell.isLocked = true;
  // A locked cell counts as occupied even without tiles; CheckLockedCells clears both flags
  // together.
  cell.isOccupied = true;
  const CellData& r = cellData[static_cast<size_t>(x)][static_cast<size_t>(y)];
  // The ad takes precedence: a record with both ways to unlock never joins the cells waiting for a
  // score.
  if (r.unlockWithAd) {
    cell.lockedWithAd = true;
    if (cell.adUnlock) cell.adUnlock->SetActive(true);
  } else if (r.unlockWithScore) {
    cell.scoreToUnlock = r.scoreToUnlock;
    scoreLockedCells.emplace_back(&cell);
    if (cell.scoreUnlock) cell.scoreUnlock->SetActive(true);
    if (cell.scoreTxt) cell.scoreTxt->text = std::to_string(r.scoreToUnlock);
  }
}

void GridManager::CheckLockedCells(int score) {
  // The loop runs over a copy because it erases from scoreLockedCells as it goes.
  const std::vector<hive::Ref<CellController>> waiting = scoreLockedCells;
  bool opened = false;
  for (const auto& ref : waiting) {
    CellController* cell = ref.get();
    // Reaching the number is enough: a cell set to 100 opens at 100 and stays shut at 99.
    if (cell == nullptr || cell->scoreToUnlock > score) continue;
    if (cell->scoreUnlock) cell->scoreUnlock->SetActive(false);
    cell->isLocked = false;
    cell->isOccupied = false;
    SetPlateMaterial(*cell, cellMat);
    if (CellData* r = RecordAt(cell->GetCoordinates())) r->CellContentList.clear();
    std::erase(scoreLockedCells, ref);
    hive::Debug::Log("unlocked " + cell->gameObject().name + " of the grid plan");
    opened = true;
  }
  // Checked once after the loop, so that the fail check sees every cell this score has freed.
  if (opened && GameManager::instance) GameManager::instance->CheckFailStatus();
}

}  // namespace stackhive
