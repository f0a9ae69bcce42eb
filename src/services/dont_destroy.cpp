/*
 * Marks its own object to outlive scene changes once it starts.
 */
#include "services/dont_destroy.hpp"

namespace stackhive {

void DontDestroy::Start() { hive::DontDestroyOnLoad(&gameObject()); }

}  // namespace stackhive
