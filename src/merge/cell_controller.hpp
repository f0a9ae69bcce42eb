#pragma once
#include <cstdint>
#include <vector>

#include "board/grid_manager.hpp"
#include "board/hexagon_controller.hpp"
#include "board/texture_info.hpp"
#include "engine/engine.hpp"
#include "engine/tween/tween.hpp"
#include "engine/ui/text3d.hpp"
#include "merge/merge_rule.hpp"

namespace stackhive {

// Counts of one game's merges, for checking the board's bookkeeping.
struct MergeTally {
  int routinesEnded = 0;
  int failChecks = 0;
  int tilesBlasted = 0;
  int tilesPlaced = 0;
  int tilesHammered = 0;
};

// One board cell: its stack of tiles, kept in step with its grid plan record,
// its flags, and the merge, blast and hammer routines that run on it.
class CellController final : public hive::Component {
 public:
  hive::Transform* HexStackParent = nullptr;
  hive::Ref<hive::GameObject> opaqueMesh;
  hive::Ref<hive::GameObject> transparentMesh;
  hive::Ref<hive::GameObject> scoreUnlock;
  hive::Ref<hive::GameObject> adUnlock;
  hive::Ref<hive::Text3D> scoreTxt;
  bool IsAction = false;
  bool isOccupied = false;
  bool isOpen = true;
  bool isLocked = false;
  bool lockedWithAd = false;
  bool canHammer = false;
  int scoreToUnlock = 0;
  hive::Vector3 hammerOffset;
  // The drop whose chain this cell's stack is part of, 0 for none: a dropped stack starts one, and a
  // transfer hands it on to the partner, so every blast it leads to counts for that drop.
  uint64_t chain = 0;
  // The stack: index 0 is the bottom tile.
  std::vector<HexagonController*> hexagons;
  std::vector<TextureEnum> contentInfo;

  void OnEnable() override;
  void OnDisable() override;
  // A tap on the cell: offers the ad that opens an ad-locked cell, and in hammer mode swings the hammer.
  void OnMouseUpAsButton() override;
  // The ad unlock, run once the player has earned the reward: the cell opens for good.
  void AdUnlock();

  void Starter() { SetHexagonLists(); }
  void UpdateHexagonsList(const std::vector<HexagonController*>& hexes);
  void AddHex(HexagonController* hex);
  int GetHexListCount() const { return static_cast<int>(hexagons.size()); }
  hive::Vector2 GetCoordinates() const { return _coordinates; }
  void SetCoordinates(float x, float y) { _coordinates = {x, y}; }
  void SetOccupied(bool state) { isOccupied = state; }
  hive::Vector3 GetCenter() const;
  hive::Vector3 GetVerticalPosForHex() const;
  void ToggleCellObject(bool& isOpenOut);

  // The merge routine: after the delay, blast the top run or trade it with a neighbour.
  hive::Routine ControlTransfer(float StartControlDelay);
  // What the merge rule sees of this cell now, with `added` tiles on top of its stack.
  merge_rule::Neighbourhood View(std::span<const TextureEnum> added = {}) const;
  // The move this cell's merge routine would decide on now with `added` tiles on top of its stack.
  merge_rule::Decision Foresee(std::span<const TextureEnum> added = {}) const;
  hive::Routine BlastSelectedHexList(std::vector<hive::Ref<HexagonController>> hexList);

  // True while a transfer that includes this cell is moving tiles.
  bool inTransfer() const { return transfer_ != 0; }
  // True while a merge routine of this cell runs: waiting to decide, blasting or moving tiles.
  bool merging() const { return mergeRoutines_ > 0; }
  // False only when no cell of any world runs a merge routine: a board's rest needs no walk then.
  static bool anyMerging() { return runningMergeRoutines_ > 0; }
  // From the moment a blasted run leaves the stack until its reward coin sets off.
  bool blasting() const { return blasting_; }
  // True while any merge routine, blast or transfer has a hand in this cell's stack.
  bool busy() const { return IsAction || merging() || inTransfer() || blasting(); }
  CellData* record() const;

  // True when a hammer in hand would take this stack: it has tiles and nothing else has a hand in it.
  bool strikable() const { return canHammer && !hexagons.empty() && !busy(); }
  // A fresh name for a drop's chain.
  static uint64_t NewChain();

  // The current game's counts.
  static MergeTally& tally();
  static void ResetTally() { tally() = {}; }

 private:
  friend struct MergeRoutineScope;
  void SetHexagonLists();
  void ClearList() { hexagons.clear(); }
  TextureEnum TopTexture() const { return hexagons.back()->texture; }
  void LevelEnd();
  void LookAtCam();
  void HammerOn();
  void HammerOff();
  hive::Routine HammerSwing();
  void AnnounceBlast() const;
  void HammerSelectedCell();

  // The move the merge rule decides on, with the choice of partner's log lines.
  merge_rule::Decision Decide();
  void MoveTile(size_t index, CellController& giver, CellController& receiver, bool sending);
  void EndOfRoutine();
  static uint64_t NewTransferId();

  bool blastCompleted = false;
  bool blasting_ = false;
  bool canBlast = false;
  hive::Vector2 _coordinates;
  hive::Ref<CellController> SelectedGridPart;
  std::vector<hive::Ref<HexagonController>> WillSendRopeList;
  // The transfer that holds this cell, 0 for none.
  uint64_t transfer_ = 0;
  int mergeRoutines_ = 0;
  static inline int runningMergeRoutines_ = 0;
  // The stack's shake while hammer mode lasts.
  hive::Tween shake_;
};

}  // namespace stackhive
