#pragma once
#include <vector>

#include "board/hexagon_controller.hpp"
#include "engine/engine.hpp"
#include "engine/physics/raycast_hit.hpp"
#include "merge/cell_controller.hpp"

namespace stackhive {

// One offered stack: picked up by the pointer, carried over the board, and
// handed to the free cell below it or sent back to its slot.
class PickableStack final : public hive::Component {
 public:
  bool IsPicked = false;
  int cellLayer = 0;  // layer mask
  hive::Vector3 _startPos;
  hive::Vector3 offset{0, 0.5f, 2};
  hive::Vector3 rayOffset;
  std::vector<HexagonController*> hexagons;
  bool isVibrating = false;
  CellController* currentCell = nullptr;
  CellController* lastCell = nullptr;

  void Start() override { StartCoroutine(CollectTiles()); }
  void Update() override;

  CellController* GetCellBelow();
  void GoToCell(CellController& targetCell);
  // A release over a cell that takes the stack: the hand-over, then the stack is no longer pickable.
  void DropOn(CellController& cell);
  void GetReleased();
  void DestroySelf() { hive::Destroy(&gameObject(), 0.1f); }
  void VibrateOnce();
  void FollowMousePos();
  void GetPicked() { IsPicked = true; }
  void GetPlaced(hive::Vector3 cellPosition);

  // Replaces this stack's tiles (for scripts that set the offer exactly).
  void ReplaceTiles(const std::vector<TextureEnum>& kinds);
  // The tiles as they stand now, bottom first, whether or not the start routine has read them.
  std::vector<HexagonController*> CurrentTiles() const;
  // The cell the last downward look found (none off the board), and whether that cell takes the stack.
  CellController* lookedAt() const { return lookedAt_.get(); }
  bool lookedAtTakes() const { return lookedAtTakes_; }

 private:
  hive::Routine CollectTiles();
  // The nearest plate of a cell the ray meets, as Physics::Raycast finds it on the cell layer.
  bool RaycastCells(const hive::Ray& ray, hive::RaycastHit& hit) const;
  // Every unlocked cell but `highlighted` shrinks back to its resting size.
  void ResetHighlights(const CellController* highlighted = nullptr);
  // The transforms tweens scale, gathered by ResetHighlights (kept to reuse its room).
  std::vector<const hive::Transform*> scaled_;

  hive::Ref<CellController> lookedAt_;
  bool lookedAtTakes_ = false;
};

}  // namespace stackhive
