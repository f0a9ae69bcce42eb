/*
 * Passes each call to the current world's haptics service, which must be set.
 */
#include "engine/services/haptics.hpp"

#include "engine/world.hpp"

namespace hive {

void Haptics::Init() { World::current().services().haptics->Init(); }
void Haptics::Pop() { World::current().services().haptics->Pop(); }
void Haptics::Peek() { World::current().services().haptics->Peek(); }

}  // namespace hive
