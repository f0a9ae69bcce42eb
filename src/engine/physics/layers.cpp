#include "engine/physics/layers.hpp"

#include <array>

namespace hive {

namespace {
std::array<std::string, Layers::kCount>& LayerNames() {
  static std::array<std::string, Layers::kCount> names = [] {
    std::array<std::string, Layers::kCount> n{};
    n[0] = "Default";
    n[2] = "Ignore Raycast";
    n[5] = "UI";
    return n;
  }();
  return names;
}
}  // namespace

bool Layers::Define(int index, std::string name) {
  if (index < 0 || index >= kCount) return false;
  LayerNames()[static_cast<size_t>(index)] = std::move(name);
  return true;
}

int LayerMask::GetMask(std::initializer_list<std::string_view> names) {
  unsigned bits = 0;
  for (std::string_view name : names) {
    const int layer = NameToLayer(name);
    if (layer >= 0) bits |= 1u << static_cast<unsigned>(layer);
  }
  return static_cast<int>(bits);
}

int LayerMask::NameToLayer(std::string_view name) {
  if (name.empty()) return -1;
  const auto& names = LayerNames();
  for (size_t i = 0; i < names.size(); ++i) {
    if (names[i] == name) return static_cast<int>(i);
  }
  return -1;
}

std::string LayerMask::LayerToName(int layer) {
  if (layer < 0 || layer >= Layers::kCount) return {};
  return LayerNames()[static_cast<size_t>(layer)];
}

}  // namespace hive
