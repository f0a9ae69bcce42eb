/*
 * Puts OpenSSL's SHA-256 behind the engine's digest interface, keeping no state.
 */
#pragma once
#include "engine/services/digest.hpp"

namespace hive {

class OpenSslDigest final : public IDigest {
 public:
  std::string Sha256Hex(std::string_view data) const override;
};

}  // namespace hive
