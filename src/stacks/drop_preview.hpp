#pragma once
#include <memory>
#include <vector>

#include "engine/engine.hpp"
#include "engine/render/material.hpp"
#include "engine/render/mesh.hpp"
#include "merge/cell_controller.hpp"
#include "merge/merge_rule.hpp"

namespace stackhive {

class PickableStack;

// Shows what letting go of the carried stack would do. Over a cell that takes it: a see-through
// copy of the stack standing on the cell, a soft glow on the neighbours whose top matches, and an
// arrow from the giver to the receiver of the first transfer; when the stack would blast at once, the
// cell glows orange under the run that blasts, lit. Over a cell or a hole that cannot take it: the place tinted red and
// no copy. Off the board: nothing.
class DropPreview : public hive::Component {
 public:
  enum class Shows { Nothing, Ghost, Refusal };

  float ghostAlpha = 0.3f;
  hive::Color glowColor = hive::Color::FromHex(0xFFD43B, 0.7f);
  hive::Color blastColor = hive::Color::FromHex(0xFFF1B8, 0.55f);
  hive::Color burstColor = hive::Color::FromHex(0xFF9F1C, 0.85f);
  hive::Color refusalColor = hive::Color::FromHex(0xE63946, 0.45f);
  hive::Color arrowColor = hive::Color::FromHex(0xFFFFFF);
  // Seconds of one swell and fade of the glow.
  float glowPeriod = 1.2f;

  void Awake() override;
  void LateUpdate() override;

  Shows shows() const { return shows_; }
  // Where the copy or the refusal stands.
  hive::Vector2 place() const { return place_; }
  // For a copy: what the merge rule would do first with the stack on that cell.
  const merge_rule::Decision& decision() const { return decision_; }

 private:
  struct Marker {
    hive::GameObject* object = nullptr;
    std::shared_ptr<hive::Material> material;
    // Shown this frame.
    bool wanted = false;
  };

  Marker MakeMarker(const char* name, std::shared_ptr<hive::Mesh> mesh, hive::Color color);
  static PickableStack* HeldStack();
  void ShowGhost(PickableStack& stack, CellController& cell);
  void ShowRefusal(hive::Vector3 foot, float height, float scale);
  static bool FindHole(const PickableStack& stack, hive::Vector2& at);
  void RebuildGhost(PickableStack& stack);
  void ShowMoves(const CellController& cell);
  void ShowArrow(hive::Vector3 from, hive::Vector3 to, float height);
  static void Glow(Marker& marker, const CellController& cell, hive::Color color, float pulse);
  static void Cover(Marker& marker, hive::Vector3 base, size_t from, size_t count, float scale);
  // Every marker shows or hides as this frame wants, touching only those that change.
  void Apply();

  Shows shows_ = Shows::Nothing;
  hive::Vector2 place_;
  merge_rule::Decision decision_;
  Marker ghost_;
  hive::Ref<PickableStack> ghostOf_;
  std::vector<TextureEnum> ghostKinds_;
  std::vector<Marker> glows_;
  Marker run_;
  Marker burst_;
  Marker refusal_;
  Marker arrow_;
};

}  // namespace stackhive
