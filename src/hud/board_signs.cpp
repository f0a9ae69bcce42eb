/*
 * Draws the signs from the state of the board once a frame, in LateUpdate. It first matches the
 * list of signs to the board's cells, then takes the camera, canvas and rules that all signs of
 * the frame share, and only then updates each cell and offer slot. Two counters save work:
 * `frameInputs_` lets a resting cell be skipped whole, and `view_` lets a sign whose world point
 * stood still keep its place. Sign objects are made late and then kept, hidden and shown again as
 * `kind` changes. The queries at the end read what the last update left.
 */
#include "hud/board_signs.hpp"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "board/grid_manager.hpp"
#include "engine/camera/camera.hpp"
#include "game/game_manager.hpp"
#include "hud/coins_manager.hpp"
#include "hud/ink.hpp"
#include "hud/set_shown.hpp"
#include "hud/ui_pictures.hpp"
#include "merge/cell_controller.hpp"
#include "stacks/pickable_stack.hpp"
#include "stacks/stack_spawner.hpp"

namespace stackhive {

namespace {

using hive::Color;

constexpr Color kGold = Color::FromHex(0xFFC93C);
constexpr Color kTrack = Color::FromHex(0x5C6185);
constexpr Color kFill = Color::FromHex(0x6FE0A0);
constexpr Color kFullTrack = Color::FromHex(0xC9971A);

// How far towards the camera from the middle of a top face a run sign stands, in world units: on the
// face's near half, clear of the symbol in its middle.
constexpr float kToFront = 0.3f;
// An offered stack further than this from its slot is on its way somewhere.
constexpr float kAtRest = 0.05f;

// Compares bytes, not values: 0 and -0 differ, while a NaN matches the same NaN. A needless
// mismatch only costs a redraw. It suits plain types without padding, whose bytes are all
// meaningful.
template <class T>
bool SameBits(const T& a, const T& b) {
  return std::memcmp(&a, &b, sizeof(T)) == 0;
}

}  // namespace

float RunCount::progress() const {
  // With 10 tiles needed, a run of 4 gives 0.4 and a run of 12 is held at 1. The early return
  // keeps the division away from zero.
  if (needed <= 0) return 1;
  return std::clamp(static_cast<float>(run) / static_cast<float>(needed), 0.0f, 1.0f);
}

RunCount CountTopRun(const std::vector<HexagonController*>& tiles, int blastObjective) {
  RunCount count;
  // The top tile itself is the extra one: an objective of 9 needs 10 tiles. A negative objective
  // counts as 0, so `needed` is at least 1 and an empty stack, with its run of 0, is never full.
  count.needed = std::max(blastObjective, 0) + 1;
  if (tiles.empty()) return count;
  const TextureEnum top = tiles.back()->texture;
  // Walks down from the top and stops at the first other texture, so kinds A, A, B, B, B from the
  // bottom give 3. An equal tile below that break does not count.
  for (size_t k = tiles.size(); k-- > 0 && tiles[k]->texture == top;) ++count.run;
  return count;
}

void BoardSigns::Awake() {
  if (!instance) instance = this;
  rect_ = GetComponent<hive::RectTransform>();
  // The offer's signs are made here at once and take the lowest orders; a cell's signs wait until
  // they first show.
  offer_.resize(StackSpawner::_count);
  for (size_t i = 0; i < offer_.size(); ++i) {
    offer_[i].run = Unmade(runSign, i);
    Ready(offer_[i].run);
  }
}

BoardSigns::Sign BoardSigns::Unmade(const hive::Template& art, size_t order) {
  Sign sign;
  sign.art = &art;
  sign.order = order;
  return sign;
}

bool BoardSigns::Ready(Sign& sign) {
  if (sign.made) return static_cast<bool>(sign.parts);
  // Set before the template is looked at, so a sign without art is tried once and afterwards just
  // answers false from the line above.
  sign.made = true;
  if (sign.art == nullptr || !*sign.art) return false;
  // Its place among the signs made so far: they stack up in their own order, whenever each was made.
  int before = 0;
  const auto count = [&](const Sign& other) {
    if (other.made && other.art != nullptr && *other.art && other.order < sign.order) ++before;
  };
  // Only signs already made and lower in order count. With three offer signs made and cell 1's run
  // (order 5) made too, cell 0's lock (order 4) goes in at index 3, ahead of that run.
  for (const OfferSign& o : offer_) count(o.run);
  for (const CellSigns& c : cells_) {
    count(c.run);
    count(c.lock);
  }
  hive::GameObject* object = hive::Instantiate(*sign.art, &transform());
  // Starts inactive to agree with `kind` None; ShowRun and ShowLock switch the object on when they
  // change the kind.
  object->SetActive(false);
  object->transform().SetSiblingIndex(before);
  sign.parts = object->GetComponent<SignParts>();
  return static_cast<bool>(sign.parts);
}

void BoardSigns::SyncCells() {
  if (!GridManager::instance) return;
  const auto& cells = GridManager::instance->cells;
  // The board's cells are listed once, when it starts: the same board of the same size is in step.
  if (syncedGrid_.get() == GridManager::instance.get() && syncedCells_ == cells.size()) return;
  syncedGrid_ = GridManager::instance.get();
  syncedCells_ = cells.size();
  bool same = cells.size() == cells_.size();
  // The size alone does not prove a match: a new board may have as many cells as the old one, so
  // each cell is compared by identity.
  for (size_t i = 0; same && i < cells.size(); ++i) same = cells[i].get() == cells_[i].cell.get();
  if (same) return;
  // The board was built again: the signs already made serve the new cells.
  while (cells_.size() < cells.size()) {
    // Each cell takes two orders after the offer's. With three offer signs, cell 2 gets 7 for its
    // run and 8 for its lock.
    const size_t order = offer_.size() + 2 * cells_.size();
    cells_.push_back({{}, Unmade(runSign, order), Unmade(lockSign, order + 1)});
  }
  for (size_t i = 0; i < cells_.size(); ++i) {
    // A smaller board leaves entries over. They keep their made objects but hold no cell, so
    // LateUpdate only hides them.
    cells_[i].cell = i < cells.size() ? cells[i] : hive::Ref<CellController>();
    Hide(cells_[i].run);
    Hide(cells_[i].lock);
  }
}

void BoardSigns::LateUpdate() {
  SyncCells();
  const GameManager* game = GameManager::instance.get();
  const hive::Camera* const mainCamera = hive::Camera::main();
  const bool playing = game != nullptr && game->isLevelActive && mainCamera != nullptr && rect_ != nullptr;
  const int blastObjective = game != nullptr ? game->BlastObjectiveAmount : 0;
  const float step = GridManager::instance ? GridManager::instance->VERTICAL_PLACEMENT_OFFSET : 0.2f;
  const float dt = hive::Time::deltaTime();
  pulse_ += dt;
  // Every sign of the frame goes through the same camera, so its matrices are made once.
  if (playing) {
    const hive::Camera& camera = *mainCamera;
    const hive::Matrix4x4 worldToClip = camera.projectionMatrix() * camera.viewMatrix();
    const hive::Rect canvas = rect_->rect();
    const hive::Vector2 canvasSize{canvas.width, canvas.height};
    // A new view number makes the last placing of every sign stale, so PlaceAt projects again even
    // where the world point stood still. The count starts at 1 and only rises, which leaves 0 free
    // to mean "not placed".
    if (!SameBits(worldToClip, worldToClip_) || !SameBits(canvasSize, canvasSize_)) ++view_;
    worldToClip_ = worldToClip;
    canvasSize_ = canvasSize;
    canvasRect_ = canvas;
    const hive::Vector3 look = camera.transform().forward();
    // Drops the height from the view direction and turns it round: a camera looking along (0,
    // -0.8, 0.6) gives a step of (0, 0, -0.3). One looking straight down has no direction along
    // the ground, so the step is zero.
    const hive::Vector3 flat{-look.x, 0, -look.z};
    front_ = flat.magnitude() > 1e-4f ? flat.normalized() * kToFront : hive::Vector3{};
  }
  const hive::Matrix4x4 board =
      GridManager::instance ? GridManager::instance->transform().localToWorldMatrix() : hive::Matrix4x4{};
  // The frame time is among the inputs because rest is judged with it: a longer frame could still
  // move a height that a shorter one left where it was.
  if (playing != playing_ || blastObjective != blastObjective_ || !SameBits(step, step_) || !SameBits(dt, dt_) ||
      !SameBits(board, boardMatrix_) || view_ != frameView_) {
    ++frameInputs_;
  }
  playing_ = playing;
  blastObjective_ = blastObjective;
  step_ = step;
  dt_ = dt;
  boardMatrix_ = board;
  frameView_ = view_;
  for (CellSigns& signs : cells_) {
    if (const CellController* cell = playing ? signs.cell.get() : nullptr) {
      // Most cells rest: asked here, they cost no call.
      if (!signs.atRest || !DrawnFrom(signs, *cell, blastObjective)) UpdateCell(signs, *cell, blastObjective, step, dt);
    } else {
      Hide(signs.run);
      Hide(signs.lock);
    }
  }
  const StackSpawner* spawner = StackSpawner::instance.get();
  for (size_t i = 0; i < offer_.size(); ++i) {
    OfferSign& o = offer_[i];
    // A sign belongs to its slot and follows whatever stack the spawner lists there now. An empty
    // slot, or one past the end of the list, gives null and hides the sign.
    PickableStack* const stack = spawner != nullptr && i < spawner->stacks.size() ? spawner->stacks[i].get() : nullptr;
    if (o.stack.get() != stack) o.stack = stack;
    if (playing && o.stack) {
      UpdateOffer(o, blastObjective, step, dt);
    } else {
      Hide(o.run);
    }
  }
}

inline bool BoardSigns::DrawnFrom(const CellSigns& signs, const CellController& cell, int blastObjective) const {
  // The cheap comparisons come first. The cell's own transform is compared in local terms, since a
  // move of the whole board already shows in the frame count.
  const CellInputs& in = signs.drawnFrom;
  if (in.frame != frameInputs_ || in.count != cell.hexagons.size() || in.score != cell.scoreToUnlock ||
      in.flags != FlagsOf(cell)) {
    return false;
  }
  const hive::Transform& root = cell.transform();
  if (!SameBits(in.rootScale, root.localScale) || !SameBits(in.rootPosition, root.localPosition) ||
      !SameBits(in.rootRotation, root.localRotation)) {
    return false;
  }
  if (cell.HexStackParent != nullptr && !SameBits(in.stackPosition, cell.HexStackParent->localPosition)) return false;
  // Tiles can change kind while their number stays the same, so the run is counted afresh. It
  // comes last because it walks the tiles.
  return in.run == CountTopRun(cell.hexagons, blastObjective).run;
}

inline uint32_t BoardSigns::FlagsOf(const CellController& cell) {
  // One bit for each yes-or-no input: 1 an active score lock, 2 an active ad lock, 4 blasting, 8
  // no stack parent. A blasting cell without a stack parent gives 12. The unlock objects matter
  // only while the cell is locked.
  uint32_t flags = (cell.blasting() ? 4u : 0u) | (cell.HexStackParent == nullptr ? 8u : 0u);
  if (cell.isLocked) {
    if (cell.scoreUnlock && cell.scoreUnlock->activeSelf()) flags |= 1u;
    if (cell.adUnlock && cell.adUnlock->activeSelf()) flags |= 2u;
  }
  return flags;
}

void BoardSigns::UpdateCell(CellSigns& signs, const CellController& cell, int blastObjective, float step, float dt) {
  CellInputs& in = signs.drawnFrom;
  in.frame = frameInputs_;
  in.count = cell.hexagons.size();
  in.run = CountTopRun(cell.hexagons, blastObjective).run;
  in.score = cell.scoreToUnlock;
  in.flags = FlagsOf(cell);
  const hive::Transform& root = cell.transform();
  in.rootPosition = root.localPosition;
  in.rootRotation = root.localRotation;
  in.rootScale = root.localScale;
  // Without a stack parent the old position stays in the record; the flag for the missing parent
  // tells the two cases apart.
  if (cell.HexStackParent != nullptr) in.stackPosition = cell.HexStackParent->localPosition;
  UpdateCellSigns(signs, blastObjective, step, dt);
  // A run sign still easing to its height, or beating, moves again next frame whatever its inputs.
  const Sign& run = signs.run;
  // Easing that no longer moves it leaves it where it is under the same step of time.
  const float top = step * (static_cast<float>(cell.hexagons.size()) - 0.5f);
  // A lock sign or a hidden run sign is at rest at once, as nothing but the recorded inputs can
  // change it. A full run never rests, because its beat needs a new scale each frame.
  signs.atRest = run.kind != SignKind::Run ||
                 (!run.full && SameBits(run.height + (top - run.height) * std::min(1.0f, follow * dt), run.height));
}

void BoardSigns::UpdateCellSigns(CellSigns& signs, int blastObjective, float step, float dt) {
  const CellController& cell = *signs.cell;
  const bool scoreLock = cell.isLocked && cell.scoreUnlock && cell.scoreUnlock->activeSelf();
  const bool adLock = cell.isLocked && cell.adUnlock && cell.adUnlock->activeSelf();
  // A lock takes the place of the run sign, and the score lock wins if both unlock objects are
  // active.
  if (scoreLock || adLock) {
    Hide(signs.run);
    // With a step of 0.2, an empty cell puts its lock 0.15 above the cell and three tiles raise it
    // to 0.75.
    const float height = step * (0.5f + static_cast<float>(cell.hexagons.size())) + 0.05f;
    ShowLock(signs.lock, scoreLock ? SignKind::ScoreLock : SignKind::AdLock, cell.scoreToUnlock,
             cell.transform().position() + hive::Vector3(0, height, 0));
    return;
  }
  Hide(signs.lock);
  // A blasting cell has no run to count until its coin has set off.
  if (cell.blasting() || cell.HexStackParent == nullptr || cell.hexagons.empty()) {
    Hide(signs.run);
    return;
  }
  ShowRun(signs.run, cell.hexagons, cell.HexStackParent->position(), blastObjective, step, dt);
}

void BoardSigns::UpdateOffer(OfferSign& o, int blastObjective, float step, float dt) {
  // Needs a stack in the slot; LateUpdate checks that before the call.
  const PickableStack& stack = *o.stack;
  if (stack.IsPicked) {
    Hide(o.run);
    return;
  }
  const hive::Vector3 at = stack.transform().position();
  if ((at - stack._startPos).magnitude() > kAtRest) {
    Hide(o.run);
    return;
  }
  ShowRun(o.run, stack.hexagons, at, blastObjective, step, dt);
}

void BoardSigns::ShowRun(Sign& sign, const std::vector<HexagonController*>& tiles, hive::Vector3 base,
                         int blastObjective, float step, float dt) {
  if (tiles.empty() || !Ready(sign)) {
    Hide(sign);
    return;
  }
  const RunCount count = CountTopRun(tiles, blastObjective);
  // Four tiles with a step of 0.2 give a height of 0.7 above the base.
  const float top = step * (static_cast<float>(tiles.size()) - 0.5f);
  SignParts& parts = *sign.parts;
  if (sign.kind != SignKind::Run) {
    sign.kind = SignKind::Run;
    // A sign that was hidden starts right at its height instead of easing there from an old one.
    // The -1 matches no run, so the text and colours below are set afresh.
    sign.height = top;
    sign.number = -1;
    SetShown(parts.gameObject(), true);
  }
  // At the default 14 per second, a frame of 1/60 s covers about 23% of the distance left. The cap
  // at 1 makes a long frame land on the top instead of overshooting.
  sign.height += (top - sign.height) * std::min(1.0f, follow * dt);
  if (count.run != sign.number || count.full() != sign.full) {
    sign.number = count.run;
    sign.full = count.full();
    if (parts.label) {
      parts.label->text = std::to_string(count.run);
      parts.label->color = sign.full ? kInk : Color::white();
    }
    if (parts.back) parts.back->color = sign.full ? kGold : kInk;
    if (parts.track) parts.track->color = sign.full ? kFullTrack : kTrack;
    if (parts.fill) {
      parts.fill->color = sign.full ? kInk : kFill;
      parts.fill->fillAmount = count.progress();
    }
  }
  // A full run beats gently until it blasts.
  const float beat = sign.full ? 1.0f + 0.07f * std::sin(pulse_ * 9.0f) : 1.0f;
  // The scale swings between 0.93 and 1.07 about every 0.7 s, and goes back to 1 once the run is
  // no longer full. Full signs share `pulse_`, so they beat together.
  parts.transform().localScale = {beat, beat, 1};
  PlaceAt(sign, base + hive::Vector3(0, sign.height, 0) + front_);
}

void BoardSigns::ShowLock(Sign& sign, SignKind kind, int score, hive::Vector3 at) {
  if (!Ready(sign)) return;
  SignParts& parts = *sign.parts;
  // An ad lock has a fixed caption, so a new score matters only to a score lock.
  if (sign.kind != kind || (kind == SignKind::ScoreLock && sign.number != score)) {
    sign.kind = kind;
    sign.number = score;
    SetShown(parts.gameObject(), true);
    if (parts.picture)
      parts.picture->sprite = UiSprite(kind == SignKind::ScoreLock ? UiPicture::Lock : UiPicture::Play);
    if (parts.label) parts.label->text = kind == SignKind::ScoreLock ? std::to_string(score) : "WATCH";
  }
  PlaceAt(sign, at);
}

void BoardSigns::Hide(Sign& sign) {
  // Callers hide signs every frame without asking first; one already hidden returns here, and so
  // does one never made.
  if (sign.kind == SignKind::None) return;
  sign.kind = SignKind::None;
  sign.full = false;
  sign.number = -1;
  // Forces the next PlaceAt to project again, even from the same point under the same view.
  sign.placedView = 0;
  if (sign.parts) SetShown(sign.parts->gameObject(), false);
}

// The canvas point over `world`, as CoinsManager::WordPointToCanvasPoint finds it, through this frame's camera.
void BoardSigns::PlaceAt(Sign& sign, hive::Vector3 world) {
  // The same point through the same view lands where it did: nothing to do.
  if (sign.placedView == view_ && SameBits(world, sign.placedFrom)) return;
  auto* rect = sign.parts ? sign.parts->GetComponent<hive::RectTransform>() : nullptr;
  if (rect == nullptr) return;
  sign.placedView = view_;
  sign.placedFrom = world;
  const hive::Vector4 clip = worldToClip_ * hive::Vector4{world.x, world.y, world.z, 1.0f};
  // Keeps the division away from zero for a point level with the camera.
  const float w = std::fabs(clip.w) > hive::Mathf::Epsilon ? clip.w : hive::Mathf::Epsilon;
  // After the division the screen runs from -1 to 1 with 0 in the middle, so 0.5 on a canvas 1080
  // wide lands at 270.
  const hive::Vector2 at{(clip.x / w * 0.5f) * canvasSize_.x, (clip.y / w * 0.5f) * canvasSize_.y};
  // `placed` keeps the last position really set, so a slow drift adds up against it and moves the
  // sign once it reaches 0.01.
  if ((at - sign.placed).magnitude() < 0.01f) return;
  sign.placed = at;
  // The sign's parent is this object, whose rect this frame has taken already.
  rect->SetAnchoredPositionIn(canvasRect_, at);
}

const BoardSigns::CellSigns* BoardSigns::Find(const CellController& cell) const {
  for (const CellSigns& signs : cells_) {
    if (signs.cell.get() == &cell) return &signs;
  }
  return nullptr;
}

std::string BoardSigns::TextOf(const Sign& sign) {
  // A hidden sign's label still holds its last text, so the kind is asked first.
  if (sign.kind == SignKind::None || !sign.parts || !sign.parts->label) return {};
  return sign.parts->label->text;
}

SignKind BoardSigns::ShownOn(const CellController& cell) const {
  const CellSigns* signs = Find(cell);
  if (signs == nullptr) return SignKind::None;
  // UpdateCellSigns hides one sign before it shows the other, so a lock that shows is the cell's
  // only sign.
  return signs->lock.kind != SignKind::None ? signs->lock.kind : signs->run.kind;
}

std::string BoardSigns::LabelOn(const CellController& cell) const {
  const CellSigns* signs = Find(cell);
  if (signs == nullptr) return {};
  return signs->lock.kind != SignKind::None ? TextOf(signs->lock) : TextOf(signs->run);
}

bool BoardSigns::ShowsFull(const CellController& cell) const {
  const CellSigns* signs = Find(cell);
  return signs != nullptr && signs->run.kind == SignKind::Run && signs->run.full;
}

std::optional<hive::Vector2> BoardSigns::PlaceOn(const CellController& cell) const {
  const CellSigns* signs = Find(cell);
  if (signs == nullptr) return std::nullopt;
  const Sign& sign = signs->lock.kind != SignKind::None ? signs->lock : signs->run;
  if (sign.kind == SignKind::None || !sign.parts) return std::nullopt;
  const auto* rect = sign.parts->GetComponent<hive::RectTransform>();
  if (rect == nullptr) return std::nullopt;
  return rect->anchoredPosition();
}

std::string BoardSigns::LabelOnOffer(const PickableStack& stack) const {
  for (const OfferSign& o : offer_) {
    if (o.stack.get() == &stack) return TextOf(o.run);
  }
  return {};
}

}  // namespace stackhive
