#include "meta/sound_service_builder.hpp"

#include "engine/scene.hpp"
#include "engine/services/audio_source.hpp"
#include "meta/sound_manager.hpp"

namespace stackhive {

namespace {

hive::AudioSource* AddMusicSource(hive::GameObject& root, const SoundClips& clips) {
  hive::GameObject* music = hive::CreateGameObject("BGMusic", &root.transform());
  auto* source = music->AddComponent<hive::AudioSource>();
  source->clip = clips.music;
  source->loop = true;
  source->playOnAwake = true;
  // Silent until a menu raises it; a level keeps it at 0, and a full volume here would be heard for the
  // moment before the HUD lowers it.
  source->volume = 0;
  // The service enables it when it starts, right before applying the stored switches.
  source->SetEnabled(false);
  return source;
}

hive::AudioSource* AddEffectsSource(hive::GameObject& root) {
  hive::GameObject* effects = hive::CreateGameObject("SFX", &root.transform());
  auto* source = effects->AddComponent<hive::AudioSource>();
  source->playOnAwake = false;
  return source;
}

void FillSoundService(hive::GameObject& root, const SoundClips& clips) {
  // Added first so that a copy can switch itself off before its sources wake.
  auto* service = root.AddComponent<SoundManager>();
  service->BGAudioSource = AddMusicSource(root, clips);
  service->SFXAudioSource = AddEffectsSource(root);
  service->soundsContainer = clips.effects;
}

}  // namespace

hive::GameObject* BuildSoundService(const SoundClips& clips) {
  return hive::Instantiate(
      hive::Template{"SoundManager", [&clips](hive::GameObject& root) { FillSoundService(root, clips); }});
}

hive::GameObject* BuildSoundService() { return BuildSoundService(MakeSoundClips()); }

}  // namespace stackhive
