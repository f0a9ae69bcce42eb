/*
 * Darkens the dots, then runs an endless coroutine that lights them in turn.
 */
#include "game/loading_image.hpp"

namespace stackhive {

namespace {
void ShowAll(const std::vector<hive::Ref<hive::GameObject>>& dots, bool shown) {
  for (const auto& dot : dots) {
    if (dot) dot->SetActive(shown);
  }
}
}  // namespace

void LoadingImage::Start() {
  ShowAll(Dots, false);
  StartCoroutine(LightDots());
}

hive::Routine LoadingImage::LightDots() {
  // With no dots, the loop below would read `Dots[0]` out of bounds.
  if (Dots.empty()) co_return;
  size_t lit = 0;
  for (;;) {
    // Clearing and relighting share one step: with three dots, the fourth step shows the first
    // alone.
    if (lit == Dots.size()) {
      ShowAll(Dots, false);
      lit = 0;
    }
    if (Dots[lit]) Dots[lit]->SetActive(true);
    ++lit;
    co_await hive::WaitForSeconds(0.5f);
  }
}

}  // namespace stackhive
