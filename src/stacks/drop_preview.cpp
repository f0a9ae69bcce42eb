/*
 * Each frame, works out what a release of the held stack would do and draws it with a ghost copy
 * and tinted markers. LateUpdate clears the last answer, reads the cell the stack itself last
 * looked at, and picks the ghost, the refusal or nothing. The drawing methods only place a marker
 * and set its `wanted` flag; Apply, run last, turns the objects on or off and clears the flags.
 * For a ghost, `decision_` must be filled and the ghost placed before ShowMoves reads both. Awake
 * has to run first, since every marker object is used without a check.
 */
#include "stacks/drop_preview.hpp"

#include <algorithm>
#include <cmath>

#include "engine/render/mesh_filter.hpp"
#include "engine/render/mesh_renderer.hpp"
#include "game/game_manager.hpp"
#include "stacks/pickable_stack.hpp"
#include "stacks/stack_follower.hpp"
#include "stacks/stack_spawner.hpp"

namespace stackhive {

namespace {

using hive::Vector3;

// A stack's tiles are 0.86 wide and a cell's plate 0.92; the glow and the tints reach a little further.
constexpr float kGlowWidth = 1.1f;
constexpr float kRunWidth = 0.96f;

std::shared_ptr<hive::Mesh> HexPlate() {
  return std::make_shared<hive::Mesh>(hive::Mesh::Primitive(hive::MeshPrimitive::HexPrism, "preview_plate"));
}

// A flat arrow one unit long along +z, lying in the xz plane, its tip at z = 0.5. The shape never
// changes, so every world shares it.
std::shared_ptr<hive::Mesh> ArrowMesh() {
  static const std::shared_ptr<hive::Mesh> kArrow = [] {
    auto m = std::make_shared<hive::Mesh>();
    m->name = "preview_arrow";
    constexpr float kShaft = 0.1f;
    constexpr float kHead = 0.27f;
    constexpr float kNeck = 0.06f;
    m->vertices = {{-kShaft, 0, -0.5f}, {kShaft, 0, -0.5f}, {kShaft, 0, kNeck}, {-kShaft, 0, kNeck},
                   {-kHead, 0, kNeck},  {kHead, 0, kNeck},  {0, 0, 0.5f}};
    m->normals.assign(m->vertices.size(), Vector3::up());
    m->uv.assign(m->vertices.size(), hive::Vector2());
    // All three triangles wind the same way, with their cross products pointing to +y, which
    // agrees with the up normals set above.
    m->indices = {0, 2, 1, 0, 3, 2, 4, 6, 5};
    return m;
  }();
  return kArrow;
}

// Height of one tile before any scale, so callers multiply it by the scale they draw at. Without a
// grid it falls back to 0.2.
float Step() { return GridManager::instance ? GridManager::instance->VERTICAL_PLACEMENT_OFFSET : 0.2f; }

std::vector<TextureEnum> KindsOf(const PickableStack& stack) {
  std::vector<TextureEnum> kinds;
  for (const HexagonController* h : stack.CurrentTiles()) kinds.push_back(h->texture);
  return kinds;
}

Vector3 Smaller(Vector3 a, Vector3 b) { return {std::min(a.x, b.x), std::min(a.y, b.y), std::min(a.z, b.z)}; }

// Gives null without a grid, for a place with no record, and for a record whose cell object is
// gone or absent, so callers test the result and skip drawing.
CellController* CellAt(hive::Vector2 at) {
  CellData* r = GridManager::instance ? GridManager::instance->RecordAt(at) : nullptr;
  return r != nullptr && r->CellObject ? r->CellObject->GetComponent<CellController>() : nullptr;
}

}  // namespace

// Each marker gets its own material, so fading one leaves the others alone, while the mesh may be
// shared. It starts inactive, in step with `wanted` being false.
DropPreview::Marker DropPreview::MakeMarker(const char* name, std::shared_ptr<hive::Mesh> mesh, hive::Color color) {
  Marker marker;
  marker.object = hive::CreateGameObject(name, &transform());
  marker.material = std::make_shared<hive::Material>();
  marker.material->name = name;
  marker.material->color = color;
  marker.object->AddComponent<hive::MeshFilter>()->mesh = std::move(mesh);
  marker.object->AddComponent<hive::MeshRenderer>()->material = marker.material;
  marker.object->SetActive(false);
  return marker;
}

void DropPreview::Awake() {
  // The ghost root has no mesh or material of its own; RebuildGhost hangs the tile copies under
  // it.
  ghost_.object = hive::CreateGameObject("Ghost", &transform());
  ghost_.object->SetActive(false);
  const std::shared_ptr<hive::Mesh> plate = HexPlate();
  for (int i = 0; i < 6; ++i) glows_.push_back(MakeMarker("Glow", plate, glowColor));
  run_ = MakeMarker("Run", plate, blastColor);
  burst_ = MakeMarker("Burst", plate, burstColor);
  refusal_ = MakeMarker("Refusal", plate, refusalColor);
  arrow_ = MakeMarker("Arrow", ArrowMesh(), arrowColor);
}

PickableStack* DropPreview::HeldStack() {
  if (!StackSpawner::instance) return nullptr;
  for (const auto& stack : StackSpawner::instance->stacks) {
    if (stack && stack->IsPicked && stack->gameObject().activeInHierarchy()) return stack.get();
  }
  return nullptr;
}

void DropPreview::LateUpdate() {
  // `place_` is not cleared here, so it means something only while `shows_` is not Nothing.
  shows_ = Shows::Nothing;
  decision_ = {};
  PickableStack* stack = HeldStack();
  if (stack != nullptr && GridManager::instance) {
    hive::Vector2 hole;
    // The stack stores this cell during its own Update, so by LateUpdate it belongs to the current
    // frame.
    if (CellController* cell = stack->lookedAt()) {
      place_ = cell->GetCoordinates();
      if (stack->lookedAtTakes()) {
        ShowGhost(*stack, *cell);
      } else {
        const float scale = cell->transform().localScale.x;
        // Reaches half a tile above the cell's top tile, plus a margin, so the tint wraps the
        // whole stack: with a step of 0.2, scale 1 and three tiles it is 0.2 * 3.5 + 0.06 = 0.76,
        // and 0.16 for an empty cell.
        const float height = Step() * scale * (static_cast<float>(cell->hexagons.size()) + 0.5f) + 0.06f;
        ShowRefusal(cell->transform().position(), height, scale);
      }
    } else if (FindHole(*stack, hole)) {
      place_ = hole;
      ShowRefusal(GridManager::CellPosition(static_cast<int>(hole.x), static_cast<int>(hole.y)), 0.08f, 1.0f);
    }
  }
  // Runs even when no stack is held, because this is what hides the markers of the frame before.
  Apply();
}

void DropPreview::Apply() {
  auto apply = [](Marker& m) {
    if (m.object->activeSelf() != m.wanted) m.object->SetActive(m.wanted);
    // Clearing the wish makes hidden the default: a marker stays lit only if it is asked for again
    // next frame.
    m.wanted = false;
  };
  apply(ghost_);
  for (Marker& glow : glows_) apply(glow);
  apply(run_);
  apply(burst_);
  apply(refusal_);
  apply(arrow_);
}

// A hole has no cell to find: the look's foot is matched against the places of the grid plan instead.
bool DropPreview::FindHole(const PickableStack& stack, hive::Vector2& at) {
  const auto* follower = stack.GetComponent<StackFollower>();
  Vector3 foot = stack.transform().position();
  if (follower != nullptr && !follower->LookPoint(foot)) return false;
  // The same shift the stack adds to its own ray, so holes and cells are judged from one point.
  foot = foot + stack.rayOffset;
  const GridManager& grid = *GridManager::instance;
  for (int x = 0; x < grid.planColumns(); ++x) {
    for (int y = 0; y < grid.planRows(); ++y) {
      const CellData& r = grid.GridPlan[static_cast<size_t>(x)][static_cast<size_t>(y)];
      const Vector3 p = GridManager::CellPosition(x, y);
      const float dx = p.x - foot.x, dz = p.z - foot.z;
      // Compares squared distances to spare a root. An offset of 0.3 by 0.3 gives 0.18, under
      // 0.2025, and matches; 0.4 by 0.3 gives 0.25 and does not. The first match in plan order
      // wins.
      if (!r.isOpen && !r.CellObject && dx * dx + dz * dz < 0.45f * 0.45f) {
        at = {static_cast<float>(x), static_cast<float>(y)};
        return true;
      }
    }
  }
  return false;
}

void DropPreview::ShowRefusal(Vector3 foot, float height, float scale) {
  shows_ = Shows::Refusal;
  hive::Transform& t = refusal_.object->transform();
  // Lifting the plate by half its height keeps its underside at `foot`, taking the prism as one
  // unit high about its middle.
  t.SetPosition(foot + Vector3(0, height * 0.5f, 0));
  t.localScale = {kGlowWidth * scale, height, kGlowWidth * scale};
  refusal_.wanted = true;
}

void DropPreview::RebuildGhost(PickableStack& stack) {
  hive::Transform& root = ghost_.object->transform();
  // Destroyed children can still be listed under the root for a while, which is why ShowGhost
  // checks pendingDestroy when it lays out the tiles.
  for (int i = root.childCount(); i-- > 0;) hive::Destroy(&root.GetChild(i)->gameObject());
  for (const HexagonController* tile : stack.CurrentTiles()) {
    const auto* body = tile->GetComponentInChildren<hive::MeshRenderer>();
    const auto* shape = body != nullptr ? body->GetComponent<hive::MeshFilter>() : nullptr;
    if (shape == nullptr) continue;
    hive::GameObject* copy = hive::CreateGameObject("GhostTile", &root);
    copy->transform().localScale = body->transform().localScale;
    copy->AddComponent<hive::MeshFilter>()->mesh = shape->mesh;
    // The material is copied, not shared, because the next line changes its alpha and the real
    // tile must stay opaque.
    auto look = std::make_shared<hive::Material>(body->material ? *body->material : hive::Material());
    look->color.a = ghostAlpha;
    copy->AddComponent<hive::MeshRenderer>()->material = std::move(look);
  }
  ghostOf_ = &stack;
}

void DropPreview::ShowGhost(PickableStack& stack, CellController& cell) {
  shows_ = Shows::Ghost;
  std::vector<TextureEnum> kinds = KindsOf(stack);
  // The kinds are compared as well as the stack, since ReplaceTiles can change the tiles of a
  // stack that stays in hand.
  if (ghostOf_.get() != &stack || kinds != ghostKinds_) {
    RebuildGhost(stack);
    ghostKinds_ = kinds;
  }
  // The copy stands where the dropped tiles will, on whatever the cell holds, no bigger than the stack
  // it copies however the cell grows with its highlight: the stack in hand is the one that reads as real.
  hive::Transform& root = ghost_.object->transform();
  const hive::Transform& base = *cell.HexStackParent;
  // Uses the cell's current scale, unlike the copy's own size below: three held tiles at a step of
  // 0.2 lift the copy 0.6 at scale 1, and 0.78 at scale 1.3.
  const float below = Step() * base.lossyScale().y * static_cast<float>(cell.hexagons.size());
  root.SetPosition(base.position() + Vector3(0, below, 0));
  root.localScale = Smaller(base.lossyScale(), stack.transform().lossyScale());
  int at = 0;
  for (int i = 0; i < root.childCount(); ++i) {
    hive::GameObject& tile = root.GetChild(i)->gameObject();
    // `at` counts living tiles only. If three old copies await removal ahead of two new ones, the
    // new ones still stand at 0 and one step, not at three and four.
    if (!tile.pendingDestroy()) tile.transform().localPosition = {0, Step() * static_cast<float>(at++), 0};
  }
  ghost_.wanted = true;
  decision_ = cell.Foresee(kinds);
  ShowMoves(cell);
}

void DropPreview::ShowMoves(const CellController& cell) {
  // The sine swings between -1 and 1, so the pulse runs from 0.5 to 1 and a glow never fades out
  // fully.
  const float pulse = 0.75f + 0.25f * std::sin(hive::Time::time() * 2.0f * hive::Mathf::PI / glowPeriod);
  const float step = Step();
  // Candidates beyond the number of glow markers are left undrawn.
  for (size_t i = 0; i < glows_.size() && i < decision_.candidates.size(); ++i) {
    if (const CellController* neighbour = CellAt(decision_.candidates[i]))
      Glow(glows_[i], *neighbour, glowColor, pulse);
  }

  const hive::Transform& ghost = ghost_.object->transform();
  const size_t ghostHeight = cell.hexagons.size() + ghostKinds_.size();
  if (decision_.move == merge_rule::Move::Blast) {
    Glow(burst_, cell, burstColor, pulse);
    run_.material->color = blastColor;
    run_.material->color.a = blastColor.a * pulse;
    // The sleeve goes round the copy's part of the run.
    const size_t run = std::min(decision_.run, ghostKinds_.size());
    // The run may reach down into tiles the cell already holds, so it was capped at the carried
    // count; otherwise the subtraction would wrap below zero. Four carried tiles with a run of
    // three cover indexes 1 to 3.
    Cover(run_, ghost.position(), ghostKinds_.size() - run, run, ghost.localScale.x);
    return;
  }
  const CellController* partner = CellAt(decision_.partner);
  if (decision_.move != merge_rule::Move::Transfer || partner == nullptr) return;
  const bool sending = decision_.direction == GridManager::TransferType::Send;
  const Vector3 here = cell.transform().position();
  const Vector3 there = partner->transform().position();
  const size_t tallest = std::max(ghostHeight, partner->hexagons.size());
  // Flies the arrow above the taller of the two stacks, counting the carried tiles as already
  // landed: heights 5 and 4 at a step of 0.2 give 0.2 * 6 + 0.25 = 1.45.
  ShowArrow(sending ? here : there, sending ? there : here, step * (1.0f + static_cast<float>(tallest)) + 0.25f);
}

// A plate under the cell, a little wider than it, swelling and fading with `pulse`.
void DropPreview::Glow(Marker& marker, const CellController& cell, hive::Color color, float pulse) {
  marker.material->color = color;
  marker.material->color.a = color.a * pulse;
  const float scale = cell.transform().localScale.x;
  hive::Transform& t = marker.object->transform();
  t.SetPosition(cell.transform().position() + Vector3(0, Step() * 0.5f - 0.03f, 0));
  t.localScale = {kGlowWidth * scale, 0.08f, kGlowWidth * scale};
  marker.wanted = true;
}

// A see-through sleeve round `count` tiles from index `from` of a stack whose first tile stands at `base`.
void DropPreview::Cover(Marker& marker, Vector3 base, size_t from, size_t count, float scale) {
  const float step = Step() * scale;
  // The middle index of the covered tiles: from 1 with a count of 3 gives 2. The extra 0.04 in the
  // height below leaves 0.02 to spare at each end.
  const float middle = static_cast<float>(from) + (static_cast<float>(count) - 1.0f) * 0.5f;
  hive::Transform& t = marker.object->transform();
  t.SetPosition(base + Vector3(0, step * middle, 0));
  t.localScale = {kRunWidth * scale, step * static_cast<float>(count) + 0.04f, kRunWidth * scale};
  marker.wanted = true;
}

void DropPreview::ShowArrow(Vector3 from, Vector3 to, float height) {
  Vector3 along = to - from;
  along.y = 0;
  const float length = along.magnitude();
  // Two points on one spot give no direction to turn to, so the arrow stays unwanted and hidden.
  if (length < 1e-4f) return;
  hive::Transform& t = arrow_.object->transform();
  t.SetPosition(Vector3((from.x + to.x) * 0.5f, height, (from.z + to.z) * 0.5f));
  t.SetRotation(hive::Quaternion::LookRotation(along));
  // The mesh is one unit long, so this spans 80% of the gap and leaves a tenth free at each end.
  t.localScale = {1, 1, length * 0.8f};
  arrow_.wanted = true;
}

}  // namespace stackhive
