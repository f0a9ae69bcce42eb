#pragma once
#include <cstdint>
#include <vector>

#include "engine/engine.hpp"
#include "engine/event.hpp"
#include "engine/ui/text.hpp"

namespace stackhive {

// The cash wallet: one balance, saved at every change and shown on the labels.
class EconomySystem : public hive::Component {
 public:
  inline static hive::WorldRef<EconomySystem> instance;

  std::vector<hive::Ref<hive::Text>> cashTexts;
  int32_t cash = 0;
  // Raised with the amount after each AddCash, once the balance and the labels show it.
  hive::Event<int> CashAdded;

  void Awake() override;
  void Start() override { StartCoroutine(StartWallet()); }

  int32_t GetCash() const { return cash; }
  void AddCash(int amount);
  void SubtractCash(int amount);

 private:
  hive::Routine StartWallet();
  void SaveThisData();
  void UpdateUI();
  void LoadCashData();
  void LoadBeforeFirstChange();
  bool loaded_ = false;
};

}  // namespace stackhive
