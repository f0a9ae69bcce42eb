/*
 * Holds the cash balance and keeps the save data and the labels in step with it. The saved balance
 * can be loaded by the delayed start-up routine or by the first change; loaded_ lets whichever
 * comes first do it.
 */
#include "hud/economy_system.hpp"

#include "engine/saturating_add.hpp"
#include "persist/save_system.hpp"

namespace stackhive {

void EconomySystem::Awake() {
  if (!instance) instance = this;
}

hive::Routine EconomySystem::StartWallet() {
  co_await hive::WaitForSeconds(0.5f);
  // A change made during the wait has already loaded the balance and saved the new one.
  if (loaded_) co_return;
  if (SaveSystem::SaveExists()) {
    LoadCashData();
  } else {
    SaveThisData();
    UpdateUI();
  }
  loaded_ = true;
}

void EconomySystem::LoadBeforeFirstChange() {
  // A change before the saved balance is read would overwrite it.
  if (loaded_) return;
  loaded_ = true;
  if (SaveSystem::SaveExists()) LoadCashData();
}

void EconomySystem::AddCash(int amount) {
  LoadBeforeFirstChange();
  cash = hive::SaturatingAdd(cash, amount);
  SaveThisData();
  UpdateUI();
  CashAdded.Invoke(amount);
}

void EconomySystem::SubtractCash(int amount) {
  LoadBeforeFirstChange();
  // Widened before it is negated, since the negative of the lowest int does not fit in an int.
  cash = hive::SaturatingAdd(cash, -static_cast<int64_t>(amount));
  SaveThisData();
  UpdateUI();
}

void EconomySystem::SaveThisData() {
  SaveData::Instance().cash = cash;
  SaveSystem::SaveProgress();
}

void EconomySystem::UpdateUI() {
  if (cashTexts.empty()) return;
  hive::Debug::Log("updated cash");
  for (auto& label : cashTexts) {
    if (label) label->text = std::to_string(cash);
  }
}

void EconomySystem::LoadCashData() {
  SaveSystem::LoadProgress();
  cash = SaveData::Instance().cash;
  UpdateUI();
}

}  // namespace stackhive
