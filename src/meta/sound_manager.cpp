/*
 * Plays effects by name, runs the music source and keeps three switches, each as a live flag and a
 * stored preference. Awake claims the instance and installs the feedback hooks; Start then enables
 * the music and applies the stored switches over the starting values. Later changes come through
 * ToggleState, which picks the Check method that updates the flag, the preference and, for music
 * and effects, the source's object.
 */
#include "meta/sound_manager.hpp"

#include "engine/game_object.hpp"
#include "engine/run_survivor.hpp"
#include "engine/scene.hpp"
#include "engine/services/feedback.hpp"
#include "engine/services/haptics.hpp"
#include "persist/pref_keys.hpp"

namespace stackhive {

hive::WorldRef<SoundManager> SoundManager::instance;

namespace {

// A stored switch: absent turns it on (and stores 1), 0 turns it off, anything
// else leaves its starting value alone.
template <class Apply>
void ApplyStoredSwitch(const PrefKey& key, Apply apply) {
  if (!HasPref(key)) {
    apply(true);
  } else if (ReadPref(key) == 0) {
    apply(false);
  }
}

void SetSourceObjectActive(const hive::Ref<hive::AudioSource>& source, bool active) {
  if (source) source->gameObject().SetActive(active);
}

}  // namespace

void SoundManager::Awake() {
  // A later copy stops here, so it does not install the hooks a second time.
  if (!hive::KeepFirstForTheRun(instance, *this)) return;
  // The objects of play ask for their effects and vibrations through the engine's feedback, which this
  // service answers for the whole run.
  hive::Feedback::Install({[](std::string_view name) {
                             // Looks the service up at each call instead of capturing this object,
                             // so a request made after its destruction is dropped.
                             if (instance) instance->PlaySFXSound(name);
                           },
                           &SoundManager::HapticsAllowed});
}

void SoundManager::Start() {
  if (BGAudioSource) BGAudioSource->SetEnabled(true);
  PlayBGSound();
  CheckSoundStatePrefs();
}

void SoundManager::PlaySFXSound(std::string_view name) {
  if (!canPlaySFX || !SFXAudioSource) return;
  // The first entry with a matching name plays; an unknown name is silent.
  for (const Sounds& sound : soundsContainer) {
    if (sound.name == name) {
      SFXAudioSource->PlayOneShot(sound.clip);
      return;
    }
  }
}

void SoundManager::PlayBGSound() {
  if (BGAudioSource) BGAudioSource->mute = !canPlayBg;
}

void SoundManager::ToggleState(int num, bool state) {
  switch (num) {
    case 0:
      CheckMusicState(state);
      break;
    case 1:
      CheckSoundsState(state);
      break;
    case 2:
      CheckHapticState(state);
      break;
    default:
      break;
  }
}

void SoundManager::CheckMusicState(bool state) {
  // The flag serves the current run, the preference the next one.
  canPlayBg = state;
  SetSourceObjectActive(BGAudioSource, state);
  WritePref(PrefKeys::MusicState, state ? 1 : 0);
}

void SoundManager::CheckSoundsState(bool state) {
  canPlaySFX = state;
  SetSourceObjectActive(SFXAudioSource, state);
  WritePref(PrefKeys::SFXState, state ? 1 : 0);
}

void SoundManager::CheckHapticState(bool state) {
  canPlayHaptic = state;
  WritePref(PrefKeys::HapticState, state ? 1 : 0);
}

void SoundManager::CheckSoundStatePrefs() {
  // When none of the keys is stored yet, all three switches are turned on and written as 1.
  ApplyStoredSwitch(PrefKeys::SFXState, [this](bool on) { CheckSoundsState(on); });
  ApplyStoredSwitch(PrefKeys::MusicState, [this](bool on) { CheckMusicState(on); });
  ApplyStoredSwitch(PrefKeys::HapticState, [this](bool on) { CheckHapticState(on); });
}

// Static, so that the feedback hook can still get an answer once the service is gone; then any
// stored value but 0 allows vibration.
bool SoundManager::HapticsAllowed() {
  if (instance) return instance->canPlayHaptic;
  return ReadPref(PrefKeys::HapticState) != 0;
}

void SoundManager::Vibrate(Vibration kind) {
  if (!HapticsAllowed()) return;
  // Any kind other than Pop gives the Peek vibration.
  if (kind == Vibration::Pop) {
    hive::Haptics::Pop();
  } else {
    hive::Haptics::Peek();
  }
}

}  // namespace stackhive
