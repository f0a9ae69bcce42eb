#include "engine/services/services.hpp"

namespace hive {
std::unique_ptr<Services> MakeRecordingServices() { return std::make_unique<Services>(); }
}  // namespace hive
