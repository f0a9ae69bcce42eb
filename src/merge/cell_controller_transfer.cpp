// The merge routine of a cell: blast, or trade the top run with a neighbour.
#include "engine/services/feedback.hpp"
#include "engine/services/haptics.hpp"
#include "engine/tween/tweening.hpp"
#include "game/game_manager.hpp"
#include "merge/cell_controller.hpp"

namespace stackhive {

// Keeps a cell's count of running merge routines right however a routine ends,
// including when its cell is deactivated and the routine is dropped.
struct MergeRoutineScope {
  explicit MergeRoutineScope(CellController& c) : cell(c) {
    ++cell.mergeRoutines_;
    ++CellController::runningMergeRoutines_;
  }
  ~MergeRoutineScope() {
    --cell.mergeRoutines_;
    --CellController::runningMergeRoutines_;
    ++CellController::tally().routinesEnded;
  }
  MergeRoutineScope(const MergeRoutineScope&) = delete;
  MergeRoutineScope& operator=(const MergeRoutineScope&) = delete;
  CellController& cell;
};

namespace {
// Names each transfer of one game.
struct TransferSerial {
  uint64_t last = 0;
};
// Names each drop's chain of one game.
struct ChainSerial {
  uint64_t last = 0;
};
}  // namespace

uint64_t CellController::NewTransferId() { return ++hive::World::current().Local<TransferSerial>().last; }

uint64_t CellController::NewChain() { return ++hive::World::current().Local<ChainSerial>().last; }

void CellController::EndOfRoutine() {
  ++tally().failChecks;
  GameManager::instance->CheckFailStatus();
}

hive::Routine CellController::ControlTransfer(float StartControlDelay) {
  const MergeRoutineScope scope(*this);
  // Start. A cell that another routine's transfer holds is that transfer's to release: its Chain
  // step starts a fresh routine here, so this one stands down, emptied or not.
  if (inTransfer()) {
    EndOfRoutine();
    co_return;
  }
  if (hexagons.empty()) {
    IsAction = false;
    isOccupied = false;
    EndOfRoutine();
    co_return;
  }
  co_await hive::WaitForSeconds(StartControlDelay);

  // Another routine's transfer has taken this cell while this one waited.
  if (inTransfer()) {
    EndOfRoutine();
    co_return;
  }
  if (hexagons.empty()) {
    IsAction = false;
    isOccupied = false;
    EndOfRoutine();
    co_return;
  }

  // Decide
  const merge_rule::Decision decision = Decide();
  if (decision.move == merge_rule::Move::Blast) {
    const TextureEnum t = TopTexture();
    std::vector<hive::Ref<HexagonController>> hexList;
    for (size_t k = hexagons.size(); k-- > 0 && hexagons[k]->texture == t;) hexList.emplace_back(hexagons[k]);
    CellData* r = record();
    for (size_t k = 0; k < hexList.size(); ++k) {
      hexagons.pop_back();
      if (r != nullptr && !r->CellContentList.empty()) r->CellContentList.pop_back();
    }
    tally().tilesBlasted += static_cast<int>(hexList.size());
    StartCoroutine(BlastSelectedHexList(std::move(hexList)));
    co_await hive::WaitUntil(*this, [this] { return blastCompleted; });
    // After blast. A neighbour may have taken the rest of the stack meanwhile; until that transfer
    // releases the cell, the cell's flags are the transfer's.
    if (!inTransfer()) isOccupied = !hexagons.empty();
    StartCoroutine(ControlTransfer(0));
    EndOfRoutine();
    co_return;
  }

  if (decision.move == merge_rule::Move::Nothing) {
    IsAction = false;
    EndOfRoutine();
    co_return;
  }
  const TextureEnum t = TopTexture();
  // The partner, like the tiles on their way, is reached again after the waits: held through handles.
  const hive::Ref<CellController> partner =
      GridManager::instance->RecordAt(decision.partner)->CellObject->GetComponent<CellController>();
  const bool sending = decision.direction == GridManager::TransferType::Send;
  const hive::Ref<CellController> giver = sending ? this : partner.get();
  const hive::Ref<CellController> receiver = sending ? partner.get() : this;

  // Begin the transfer: the records move at once, the tiles one by one.
  SelectedGridPart = partner;
  IsAction = true;
  partner->IsAction = true;
  // What the partner does next follows from this cell's drop.
  if (chain != 0) partner->chain = chain;
  const uint64_t transfer = NewTransferId();
  transfer_ = transfer;
  partner->transfer_ = transfer;
  WillSendRopeList.clear();
  for (size_t k = giver->hexagons.size(); k-- > 0 && giver->hexagons[k]->texture == t;) {
    WillSendRopeList.emplace_back(giver->hexagons[k]);
  }
  CellData* from = giver->record();
  CellData* to = receiver->record();
  for (size_t k = 0; k < WillSendRopeList.size() && from != nullptr && to != nullptr; ++k) {
    if (from->CellContentList.empty()) break;
    to->CellContentList.push_back(from->CellContentList.back());
    from->CellContentList.pop_back();
  }
  size_t i = 0;
  MoveTile(i, *giver, *receiver, sending);
  co_await hive::WaitForSeconds(0.06f);

  // Move loop
  for (++i; i < WillSendRopeList.size(); ++i) {
    MoveTile(i, *giver, *receiver, sending);
    co_await hive::WaitForSeconds(0.06f);
  }
  isOccupied = !hexagons.empty();
  WillSendRopeList.clear();
  co_await hive::WaitForSeconds(0.36f);

  // Chain: each cell is released by the transfer that holds it, and by no other.
  if (transfer_ == transfer) transfer_ = 0;
  if (partner->transfer_ == transfer) partner->transfer_ = 0;
  StartCoroutine(ControlTransfer(0));
  StartCoroutine(partner->ControlTransfer(0));
  SelectedGridPart = nullptr;
  EndOfRoutine();
}

merge_rule::Neighbourhood CellController::View(std::span<const TextureEnum> added) const {
  merge_rule::Neighbourhood view;
  for (const HexagonController* h : hexagons) view.stack.push_back(h->texture);
  view.stack.insert(view.stack.end(), added.begin(), added.end());
  GridManager& grid = *GridManager::instance;
  std::vector<TextureEnum> shown;
  for (const hive::Vector2 n : grid.GetNeighboursCoordinates(_coordinates)) {
    const CellData& r = *grid.RecordAt(n);
    shown.clear();
    if (const CellController* cell = r.CellObject ? r.CellObject->GetComponent<CellController>() : nullptr) {
      for (const HexagonController* h : cell->hexagons) shown.push_back(h->texture);
    }
    view.sides.push_back(merge_rule::SideOf(n, r.isOpen && !r.CellContentList.empty(), shown));
  }
  return view;
}

merge_rule::Decision CellController::Foresee(std::span<const TextureEnum> added) const {
  return merge_rule::Decide(View(added), GameManager::instance->BlastObjectiveAmount);
}

merge_rule::Decision CellController::Decide() {
  merge_rule::Decision decision = Foresee();
  canBlast = decision.move == merge_rule::Move::Blast;
  if (decision.move != merge_rule::Move::Transfer) return decision;
  if (decision.candidates.size() == 1) {
    hive::Debug::Log("count 1");
  } else {
    for (int k = 0; k < decision.examined; ++k) hive::Debug::Log("count more than one");
  }
  return decision;
}

void CellController::MoveTile(size_t index, CellController& giver, CellController& receiver, bool sending) {
  HexagonController& tile = *WillSendRopeList[index];
  hive::Transform& t = tile.transform();
  t.SetParent(receiver.HexStackParent, true);
  if (sending) hive::Debug::Log("moved hex");
  const float step = GridManager::instance->VERTICAL_PLACEMENT_OFFSET;
  hive::TweenLocalRotate(t, {180, 0, 0}, 0.3f, hive::RotateMode::Fast);
  hive::TweenLocalMove(t, {0, step * static_cast<float>(receiver.hexagons.size()), 0}, 0.3f);
  hive::Feedback::Vibrate(hive::Vibration::Pop);
  hive::Feedback::Play("Bounce");
  receiver.hexagons.push_back(&tile);
  giver.hexagons.pop_back();
}

}  // namespace stackhive
