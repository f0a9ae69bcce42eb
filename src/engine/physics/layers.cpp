/*
 * Keeps one table of layer names per world and translates between names, indices and bit masks.
 * Lookups fall back to a fixed built-in table when there is no world, while Define needs a world
 * to write to and fails without one.
 */
#include "engine/physics/layers.hpp"

#include <array>

#include "engine/world.hpp"

namespace hive {

namespace {

struct LayerNameTable {
  std::array<std::string, Layers::kCount> names{};
  LayerNameTable() {
    names[0] = "Default";
    names[2] = "Ignore Raycast";
    names[5] = "UI";
  }
};

// The current world's layer names; the built-in ones when there is no world.
const std::array<std::string, Layers::kCount>& LayerNames() {
  if (World* world = World::currentOrNull()) return world->Local<LayerNameTable>().names;
  static const LayerNameTable builtIn;
  return builtIn.names;
}

}  // namespace

bool Layers::Define(int index, std::string name) {
  World* world = World::currentOrNull();
  if (world == nullptr || index < 0 || index >= kCount) return false;
  world->Local<LayerNameTable>().names[static_cast<size_t>(index)] = std::move(name);
  return true;
}

int LayerMask::GetMask(std::initializer_list<std::string_view> names) {
  unsigned bits = 0;
  for (std::string_view name : names) {
    const int layer = NameToLayer(name);
    // With the built-in names, "Default" and "UI" give 1 | 32 = 33. The unsigned shift keeps bit
    // 31 well defined.
    if (layer >= 0) bits |= 1u << static_cast<unsigned>(layer);
  }
  return static_cast<int>(bits);
}

int LayerMask::NameToLayer(std::string_view name) {
  // Unnamed layers hold empty strings, so an empty name would otherwise match the first of them.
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
