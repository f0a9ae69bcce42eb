#pragma once
#include <string>
#include <string_view>

namespace hive {

// Message digests, a platform service: the desktop uses the system's crypto
// library, the browser its own.
class IDigest {
 public:
  virtual ~IDigest() = default;
  // SHA-256 of `data`, as 64 lowercase hexadecimal digits.
  virtual std::string Sha256Hex(std::string_view data) const = 0;
};

// The current world's digest service.
struct Digest {
  static std::string Sha256Hex(std::string_view data);
};

}  // namespace hive
