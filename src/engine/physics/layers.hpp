#pragma once
#include <initializer_list>
#include <string>
#include <string_view>

namespace hive {

// Layer names of the current world. Built in: 0 "Default", 2 "Ignore Raycast",
// 5 "UI"; the game names the others when it builds its scenes.
struct Layers {
  static constexpr int kCount = 32;
  // Names layer `index`; false when the index is outside 0..31.
  static bool Define(int index, std::string name);
};

// A set of layers as bits: bit i stands for layer i.
struct LayerMask {
  int value = 0;

  constexpr LayerMask() = default;
  constexpr LayerMask(int bits) : value(bits) {}    // NOLINT(google-explicit-constructor)
  constexpr operator int() const { return value; }  // NOLINT(google-explicit-constructor)

  // The mask of the named layers; unknown names add nothing.
  static int GetMask(std::initializer_list<std::string_view> names);
  template <class... Names>
  static int GetMask(const Names&... names) {
    return GetMask({std::string_view(names)...});
  }
  // -1 when no layer has that name.
  static int NameToLayer(std::string_view name);
  // Empty for an unnamed or out-of-range layer.
  static std::string LayerToName(int layer);
  // Whether `layer` is one of the mask's layers; layers outside 0..31 never are.
  static constexpr bool Contains(int mask, int layer) {
    return layer >= 0 && layer < Layers::kCount && ((static_cast<unsigned>(mask) >> layer) & 1u) != 0;
  }
};

}  // namespace hive
