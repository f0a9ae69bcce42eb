/*
 * Hashes through the current world's digest service, throwing std::logic_error when that world has
 * none.
 */
#include "engine/services/digest.hpp"

#include <stdexcept>

#include "engine/world.hpp"

namespace hive {

std::string Digest::Sha256Hex(std::string_view data) {
  const auto& digest = World::current().services().digest;
  if (!digest) throw std::logic_error("no digest service in this world");
  return digest->Sha256Hex(data);
}

}  // namespace hive
