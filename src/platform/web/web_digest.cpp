#include <array>

#include "platform/crypto/platform_digest.hpp"
#include "platform/web/web_bridge.hpp"

namespace hive {

namespace {

// SHA-256 through the page (a vendored package) or node (its crypto module), both synchronous.
class WebDigest final : public IDigest {
 public:
  std::string Sha256Hex(std::string_view data) const override {
    std::array<char, 65> hex{};
    hive_web_sha256_hex(data.data(), data.size(), hex.data());
    return hex.data();
  }
};

}  // namespace

std::unique_ptr<IDigest> MakePlatformDigest() { return std::make_unique<WebDigest>(); }

}  // namespace hive
