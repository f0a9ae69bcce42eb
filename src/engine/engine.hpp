#pragma once
// Everything game code needs from the runtime, in one include.
#include "engine/event.hpp"
#include "engine/game_object.hpp"
#include "engine/input.hpp"
#include "engine/log.hpp"
#include "engine/math.hpp"
#include "engine/random.hpp"
#include "engine/ref.hpp"
#include "engine/routine.hpp"
#include "engine/scene.hpp"
#include "engine/time.hpp"
#include "engine/world.hpp"
#include "engine/world_ref.hpp"
