#pragma once
#include <string_view>
#include <vector>

#include "engine/component.hpp"
#include "engine/services/audio_source.hpp"
#include "engine/services/feedback.hpp"
#include "engine/world_ref.hpp"
#include "meta/sounds.hpp"

namespace stackhive {

using Vibration = hive::Vibration;

// The game's one sound service: plays named effects, owns the music source and
// keeps the music, effects and haptics switches in the preferences store. The
// first one created lives for the whole run; later copies remove themselves.
class SoundManager : public hive::Component {
 public:
  // The live sound service; reads as none once it has been destroyed.
  static hive::WorldRef<SoundManager> instance;

  hive::Ref<hive::AudioSource> BGAudioSource;
  hive::Ref<hive::AudioSource> SFXAudioSource;
  bool canPlayBg = true;
  bool canPlaySFX = true;
  bool canPlayHaptic = true;
  std::vector<Sounds> soundsContainer;

  void Awake() override;
  void Start() override;

  void PlaySFXSound(std::string_view name);
  void PlayBGSound();
  // 0 music, 1 sound effects, 2 haptics; any other number changes nothing.
  void ToggleState(int num, bool state);
  void CheckMusicState(bool state);
  void CheckSoundsState(bool state);
  void CheckHapticState(bool state);
  void CheckSoundStatePrefs();

  // Vibrates unless the haptics switch is off: the live service's switch, or
  // the stored one when no service is live.
  static void Vibrate(Vibration kind);
  static bool HapticsAllowed();
};

}  // namespace stackhive
