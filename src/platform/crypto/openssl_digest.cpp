/*
 * Hashes bytes with OpenSSL's one-shot digest call and returns the result as lowercase hex,
 * throwing if OpenSSL reports failure.
 */
#include "platform/crypto/openssl_digest.hpp"

#include <openssl/evp.h>

#include <array>
#include <stdexcept>

#include "platform/crypto/platform_digest.hpp"

namespace hive {

std::string OpenSslDigest::Sha256Hex(std::string_view data) const {
  // Room for OpenSSL's largest digest; SHA-256 fills 32 bytes, giving 64 characters.
  std::array<unsigned char, EVP_MAX_MD_SIZE> md{};
  unsigned int length = 0;
  if (EVP_Digest(data.data(), data.size(), md.data(), &length, EVP_sha256(), nullptr) != 1) {
    throw std::runtime_error("SHA-256 failed");
  }
  static constexpr char kHex[] = "0123456789abcdef";
  std::string out;
  out.reserve(static_cast<size_t>(length) * 2);
  for (unsigned int i = 0; i < length; ++i) {
    // High four bits first: 0xA5 becomes "a5".
    out.push_back(kHex[md[i] >> 4]);
    out.push_back(kHex[md[i] & 0xF]);
  }
  return out;
}

std::unique_ptr<IDigest> MakePlatformDigest() { return std::make_unique<OpenSslDigest>(); }

}  // namespace hive
