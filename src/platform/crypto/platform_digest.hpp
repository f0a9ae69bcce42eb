#pragma once
#include <memory>

#include "engine/services/digest.hpp"

namespace hive {

// The platform's SHA-256: the system's crypto library natively, the browser's in the web build.
std::unique_ptr<IDigest> MakePlatformDigest();

}  // namespace hive
