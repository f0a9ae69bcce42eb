/*
 * Runs a stack from pick to drop. While it is held, Update calls GetCellBelow each frame, which
 * casts along the line of sight, highlights a cell that takes the stack, and records the result
 * that the preview and the follower read. On release the same look decides between DropOn, which
 * hands the tiles to the cell and removes the stack, and GetReleased, which glides it back to its
 * slot.
 */
#include "stacks/pickable_stack.hpp"

#include <algorithm>

#include "engine/camera/camera.hpp"
#include "engine/physics/collider.hpp"
#include "engine/physics/layers.hpp"
#include "engine/physics/physics.hpp"
#include "engine/same_bits.hpp"
#include "engine/services/feedback.hpp"
#include "engine/tween/tweening.hpp"
#include "stacks/input_manager.hpp"
#include "stacks/stack_follower.hpp"
#include "stacks/stack_handover.hpp"

namespace stackhive {

// Waits a frame, so tiles parented during the starting frame are counted too.
hive::Routine PickableStack::CollectTiles() {
  co_await hive::NextFrame();
  hexagons = CurrentTiles();
}

std::vector<HexagonController*> PickableStack::CurrentTiles() const {
  std::vector<HexagonController*> tiles;
  for (int i = 0; i < transform().childCount(); ++i) {
    hive::GameObject& child = transform().GetChild(i)->gameObject();
    // Destruction is deferred, so a tile on its way out may still be a child and must not be
    // counted.
    if (child.pendingDestroy()) continue;
    if (auto* hex = child.GetComponent<HexagonController>()) tiles.push_back(hex);
  }
  return tiles;
}

void PickableStack::Update() {
  if (hive::Input::GetMouseButtonUp(0)) {
    if (!IsPicked) return;
    IsPicked = false;
    // Looks afresh at the moment of release instead of relying on the last frame's cell.
    if (CellController* target = GetCellBelow()) {
      DropOn(*target);
    } else {
      GetReleased();
    }
  }
  if (gameObject().activeInHierarchy() && IsPicked) GetCellBelow();
}

void PickableStack::ResetHighlights(const CellController* highlighted) {
  scaled_.clear();
  hive::Tweens::CollectScaled(scaled_);
  for (auto& cell : GridManager::instance->cells) {
    if (!cell || cell->isLocked || cell.get() == highlighted) continue;
    hive::Transform& t = cell->transform();
    // A cell at its full size that no tween scales stays as it is: a tween to where it stands would write
    // the same size every frame of its length.
    if (hive::SameBits(t.localScale, hive::Vector3::one()) &&
        std::find(scaled_.begin(), scaled_.end(), &t) == scaled_.end()) {
      continue;
    }
    hive::TweenScale(t, 1.0f, 0.2f);
  }
}

CellController* PickableStack::GetCellBelow() {
  // A carried stack looks along the camera's line of sight through its foot: it lands on the cell it is
  // seen over.
  const auto* follower = GetComponent<StackFollower>();
  const hive::Ray look =
      follower != nullptr ? follower->LookRay() : hive::Ray{transform().position(), -transform().up()};
  // The offset moves only the ray's start; its direction stays that of the look.
  const hive::Ray ray{look.origin + rayOffset, look.direction};
  hive::RaycastHit hit;
  lookedAt_ = {};
  lookedAtTakes_ = false;
  if (!RaycastCells(ray, hit)) {
    isVibrating = false;
    ResetHighlights();
    return nullptr;
  }
  // The collider that was hit sits two levels below the object that carries the cell.
  hive::Transform* parent = hit.transform()->parent();
  hive::Transform* grandparent = parent != nullptr ? parent->parent() : nullptr;
  CellController* cell = grandparent != nullptr ? grandparent->gameObject().GetComponent<CellController>() : nullptr;
  if (cell == nullptr) return nullptr;
  currentCell = cell;
  // Moving straight onto another cell re-arms the knock, as does leaving the board; staying over
  // one cell plays it once.
  if (lastCell != nullptr && lastCell != currentCell) isVibrating = false;
  lastCell = cell;
  VibrateOnce();
  // A fresh shrink on the highlighted cell every frame would hold it short of its full size.
  const bool takes = CanTakeStack(*cell);
  lookedAt_ = cell;
  lookedAtTakes_ = takes;
  // A cell that refuses the stack is not spared, so it shrinks back with the rest.
  ResetHighlights(takes ? cell : nullptr);
  if (!takes) return nullptr;
  hive::TweenScale(cell->transform(), 1.3f, 0.2f);
  return cell;
}

bool PickableStack::RaycastCells(const hive::Ray& ray, hive::RaycastHit& hit) const {
  constexpr float kReach = 100;
  hive::InlineVector<CellController*, 14> near;
  // With no grid, or no shortlist from it, the ray is cast through the whole physics world
  // instead.
  if (!GridManager::instance || !GridManager::instance->CellsUnder(ray, near)) {
    return hive::Physics::Raycast(ray, hit, kReach, cellLayer);
  }
  // The plates of those few cells, as a ray cast over every collider would meet them: the nearest,
  // the first of equals.
  bool found = false;
  // Kept apart from `hit`, so a plate that loses the comparison cannot overwrite the best one so
  // far.
  hive::RaycastHit candidate;
  for (CellController* cell : near) {
    hive::GameObject* plate = cell->opaqueMesh.get();
    auto* collider = plate != nullptr ? plate->GetComponent<hive::Collider>() : nullptr;
    if (collider == nullptr || !collider->isActiveAndEnabled() || !hive::LayerMask::Contains(cellLayer, plate->layer)) {
      continue;
    }
    // Once a plate is hit, its distance becomes the reach for the rest.
    if (collider->Raycast(ray, candidate, found ? hit.distance : kReach) &&
        (!found || candidate.distance < hit.distance)) {
      hit = candidate;
      found = true;
    }
  }
  return found;
}

void PickableStack::GoToCell(CellController& targetCell) {
  // The callback runs inside this call, so listeners get the stack while it still exists; its
  // removal is only scheduled afterwards.
  HandOverTiles(targetCell, CurrentTiles(), [this] {
    if (!InputManager::instance) return;
    InputManager::instance->blockPicking = false;
    InputManager::instance->StackPlacedOnGridEvent.Invoke(this);
  });
  hexagons.clear();
  DestroySelf();
}

void PickableStack::DropOn(CellController& cell) {
  GoToCell(cell);
  // It can no longer be picked while it is being removed.
  if (auto* collider = GetComponent<hive::Collider>()) collider->SetEnabled(false);
}

void PickableStack::GetReleased() {
  IsPicked = false;
  if (InputManager::instance) InputManager::instance->blockPicking = false;
  // The stack can be taken again during this glide; StackFollower then kills the tween, which
  // would otherwise pull against the pointer.
  hive::TweenMove(transform(), _startPos, 0.5f);
}

void PickableStack::VibrateOnce() {
  if (isVibrating) return;
  isVibrating = true;
  hive::Feedback::Vibrate(hive::Vibration::Pop);
  hive::Feedback::Play("Knock");
}

void PickableStack::FollowMousePos() {
  hive::Camera* camera = hive::Camera::main();
  if (camera == nullptr) return;
  hive::Vector3 screen = hive::Input::mousePosition();
  screen.z = 10;
  const hive::Vector3 p = camera->ScreenToWorldPoint(screen);
  // Keeps the stack's own height, so `offset.y` has no effect here.
  transform().SetPosition({p.x + offset.x, transform().position().y, p.z + offset.z});
}

void PickableStack::GetPlaced(hive::Vector3 cellPosition) {
  transform().SetPosition(cellPosition + hive::Vector3(0, 0.1f, 0));
  // Counts as held without any press, so Update looks for a cell from this position.
  IsPicked = true;
}

void PickableStack::ReplaceTiles(const std::vector<TextureEnum>& kinds) {
  // The old tiles are only marked here, and CurrentTiles skips them from then on. A grid must
  // exist.
  for (HexagonController* old : CurrentTiles()) hive::Destroy(&old->gameObject());
  GridManager& grid = *GridManager::instance;
  std::vector<HexagonController*> fresh;
  for (size_t i = 0; i < kinds.size(); ++i) {
    fresh.push_back(grid.CreateTileAt(grid.hexagonBlockPrefab, kinds[i], transform(),
                                      {0, grid.VERTICAL_PLACEMENT_OFFSET * static_cast<float>(i), 0}));
  }
  hexagons = fresh;
}

}  // namespace stackhive
