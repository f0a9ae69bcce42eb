/*
 * Checks a scene request, puts up the loading panel and banner, and starts a coroutine that holds
 * the new scene back until the progress bar is full. `loadRunning_` is raised after the checks, so
 * a refused name leaves the way open for another call.
 */
#include "game/loading_manager.hpp"

#include <cstdio>

#include "services/ads_manager.hpp"

namespace stackhive {

namespace {

// A fraction as the game's log writes numbers: "0", "0.9", "1".
std::string Plain(float value) {
  char text[32];
  // %g drops trailing zeros and keeps six significant digits, so the text fits the buffer easily.
  const int n = std::snprintf(text, sizeof text, "%g", static_cast<double>(value));
  return {text, static_cast<size_t>(n)};
}

}  // namespace

void LoadingManager::LoadScene(const std::string& Scene) {
  // A second tap while the first load runs would start a second load beside it.
  if (loadRunning_) return;
  if (hive::World::current().scenes().IndexOf(Scene) < 0) {
    hive::Debug::LogError("Scene '" + Scene + "' is not in the build: the loading screen stays closed");
    return;
  }
  loadRunning_ = true;
  if (AdsManager::instance) AdsManager::instance->ScreenChangeBool = true;
  SceneName = Scene;
  hive::Time::SetTimeScale(1);
  if (AdsManager::instance) {
    AdsManager::instance->_DestroyBannerAd();
    AdsManager::instance->_ShowCustomBanner();
  }
  if (LoadingPanel) LoadingPanel->SetActive(true);
  StartCoroutine(LoadAsync(SceneName));
}

// The name is taken by value because the coroutine outlives the call that started it.
hive::Routine LoadingManager::LoadAsync(std::string sceneName) {
  std::shared_ptr<hive::AsyncOperation> load = hive::SceneManager::LoadSceneAsync(sceneName);
  if (!load) co_return;
  load->allowSceneActivation = false;
  hive::Debug::Log("Pro :" + Plain(load->progress));
  while (!load->isDone) {
    if (sliderBar) {
      sliderBar->SetValue(sliderBar->value() + hive::Time::deltaTime() * 0.1f);
      // Activation is held back, so the loop goes by progress instead of waiting for `isDone`.
      // From an empty bar, a tenth a second makes this at least ten seconds, however fast the load
      // is.
      if (load->progress >= 0.9f && sliderBar->value() == 1.0f) {
        load->allowSceneActivation = true;
        if (AdsManager::instance) AdsManager::instance->_DestroyCustomBannerAd();
      }
    }
    co_await hive::NextFrame();
  }
}

}  // namespace stackhive
