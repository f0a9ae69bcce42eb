/*
 * Passes control through two flags and two timed waits: the end of the first wait sets `loading`,
 * the next Update takes it up once, and the second wait ends in the scene change.
 */
#include "game/splash.hpp"

#include "engine/services/application.hpp"
#include "engine/services/data_commits.hpp"
#include "persist/pref_keys.hpp"

namespace stackhive {

hive::Routine Splash::StartSplash() {
  {
    // One write for the three.
    const hive::CommitScope commit;
    WritePref(PrefKeys::RateUsPanel, 0);
    WritePref(PrefKeys::ShowRatePanel, 0);
    WritePref(PrefKeys::GameSound, 0);
  }
  hive::Application::SetSleepTimeout(hive::SleepTimeout::NeverSleep);
  StartCoroutine(HoldPicture());
  co_await hive::WaitForSeconds(0.2f);
}

hive::Routine Splash::HoldPicture() {
  co_await hive::WaitForSeconds(2);
  loading = true;
}

void Splash::Update() {
  // `loadScene` is set on the first pass, so the frames during the last half second start no
  // second load.
  if (!loading || loadScene) return;
  loadScene = true;
  if (sliderBar) sliderBar->SetActive(true);
  StartCoroutine(OpenNextScene());
}

hive::Routine Splash::OpenNextScene() {
  co_await hive::WaitForSeconds(0.5f);
  hive::SceneManager::LoadScene(LoadingSceneName);
}

}  // namespace stackhive
