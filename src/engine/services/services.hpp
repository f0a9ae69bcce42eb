#pragma once
#include <memory>

namespace hive {

// The platform services a world uses.
struct Services {};

std::unique_ptr<Services> MakeRecordingServices();

}  // namespace hive
