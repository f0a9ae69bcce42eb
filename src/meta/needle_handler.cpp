/*
 * Copies the coins of the reward collider touched last into the wheel, overwriting the earlier
 * value; colliders without a WheelReward neither change it nor make a sound.
 */
#include "meta/needle_handler.hpp"

#include "engine/game_object.hpp"
#include "engine/physics/collider_2d.hpp"
#include "meta/sound_manager.hpp"
#include "meta/spin_wheel.hpp"
#include "meta/wheel_reward.hpp"

namespace stackhive {

void NeedleHandler::OnTriggerEnter2D(hive::Collider2D& other) {
  const WheelReward* reward = other.GetComponent<WheelReward>();
  if (reward == nullptr) return;
  if (spinWheel) spinWheel->coins = reward->coins;
  if (SoundManager::instance) SoundManager::instance->PlaySFXSound("Knock");
}

}  // namespace stackhive
