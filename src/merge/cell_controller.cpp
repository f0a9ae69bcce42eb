/*
 * Handles the cell's everyday bookkeeping around the merge routines. While enabled, the cell
 * listens for the level's end and for hammer mode. Its tiles live in the hexagons list, bottom
 * first, and their textures are mirrored in the grid record found by coordinates, so code that
 * adds or removes tiles has to keep both in step. The stack's length also gives the height of its
 * top tile.
 */
#include "merge/cell_controller.hpp"

#include "engine/camera/camera.hpp"
#include "engine/tween/tweening.hpp"
#include "game/game_manager.hpp"
#include "hud/ui_manager.hpp"

namespace stackhive {

MergeTally& CellController::tally() { return hive::World::current().Local<MergeTally>(); }

void CellController::OnEnable() {
  if (GameManager::instance) GameManager::instance->LevelEndedEvent.Add(this, &CellController::LevelEnd);
  if (UiManager::instance) {
    UiManager::instance->HammerOn.Add(this, &CellController::HammerOn);
    UiManager::instance->HammerOff.Add(this, &CellController::HammerOff);
  }
}

// Mirrors OnEnable handler for handler, so a disabled cell gets no more calls. Either manager may
// already be gone by then.
void CellController::OnDisable() {
  if (GameManager::instance) GameManager::instance->LevelEndedEvent.Remove(this, &CellController::LevelEnd);
  if (UiManager::instance) {
    UiManager::instance->HammerOn.Remove(this, &CellController::HammerOn);
    UiManager::instance->HammerOff.Remove(this, &CellController::HammerOff);
  }
}

CellData* CellController::record() const {
  return GridManager::instance ? GridManager::instance->RecordAt(_coordinates) : nullptr;
}

// Appends without clearing, so it expects an empty list; a second run would list the same tiles
// twice. Children without a HexagonController are skipped.
void CellController::SetHexagonLists() {
  if (HexStackParent == nullptr) return;
  for (int i = 0; i < HexStackParent->childCount(); ++i) {
    if (auto* hex = HexStackParent->GetChild(i)->gameObject().GetComponent<HexagonController>())
      hexagons.push_back(hex);
  }
}

void CellController::UpdateHexagonsList(const std::vector<HexagonController*>& hexes) {
  CellData* r = record();
  for (HexagonController* hex : hexes) {
    hexagons.push_back(hex);
    for (HexagonController* h : hexagons) hive::TweenScale(h->transform(), 1.0f, 0.2f);
    hex->transform().SetParent(HexStackParent, true);
    // Pushed in the same order as the tile above, so the record's last entry matches the top tile.
    if (r != nullptr) r->CellContentList.push_back(hex->texture);
  }
}

// Adding a tile already listed does nothing. The grid record is not touched here, so the caller
// has to see to it.
void CellController::AddHex(HexagonController* hex) {
  if (std::find(hexagons.begin(), hexagons.end(), hex) == hexagons.end()) hexagons.push_back(hex);
}

hive::Vector3 CellController::GetCenter() const { return transform().position() + hive::Vector3(0, 0.2f, 0); }

hive::Vector3 CellController::GetVerticalPosForHex() const {
  const float step = GridManager::instance ? GridManager::instance->VERTICAL_PLACEMENT_OFFSET : 0.2f;
  // The cast comes before the subtraction because an unsigned size of 0 would wrap. Three tiles at
  // a step of 0.2 give 0.4 above the centre; an empty stack gives one step below it.
  return GetCenter() + hive::Vector3(0, step * static_cast<float>(static_cast<int>(hexagons.size()) - 1), 0);
}

void CellController::ToggleCellObject(bool& isOpenOut) {
  if (opaqueMesh) {
    const bool show = !opaqueMesh->activeSelf();
    opaqueMesh->SetActive(show);
    if (transparentMesh) transparentMesh->SetActive(!show);
    isOpen = show;
  }
  // Without an opaque mesh nothing is toggled, and the caller gets the present state.
  isOpenOut = isOpen;
}

void CellController::LevelEnd() {
  hive::Debug::Log("level end test");
  if (HexStackParent != nullptr) hive::TweenLocalMove(*HexStackParent, {0, -5, 0}, 1.0f);
}

void CellController::LookAtCam() {
  hive::Camera* camera = hive::Camera::main();
  if (!scoreUnlock || camera == nullptr) return;
  const hive::Vector3 eye = camera->transform().position();
  hive::Transform& signs = scoreUnlock->transform();
  for (int i = 0; i < signs.childCount(); ++i) {
    hive::Transform& child = *signs.GetChild(i);
    child.SetRotation(hive::Quaternion::LookRotation(eye - child.position()));
  }
}

}  // namespace stackhive
