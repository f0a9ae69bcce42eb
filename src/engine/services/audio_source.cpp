/*
 * Mirrors the component's fields into a backend source, which the first permitted play creates.
 * Until then `id_` is 0, and stopping, pausing and syncing do nothing. Destruction sets it back to
 * 0.
 */
#include "engine/services/audio_source.hpp"

#include "engine/game_object.hpp"
#include "engine/math.hpp"
#include "engine/services/audio_backend.hpp"
#include "engine/world.hpp"

namespace hive {

IAudioBackend& AudioSource::backend() const { return *world().services().audio; }

bool AudioSource::Prepare(const char* action) {
  if (!isActiveAndEnabled()) {
    world().log().Write(LogLevel::Warning,
                        std::string("AudioSource on ") + name() + " can't " + action + " while it is disabled");
    return false;
  }
  if (id_ == 0) id_ = backend().CreateSource();
  // Runs before the sound starts, so that a volume or mute changed earlier in the frame already
  // holds for it.
  SyncSettings();
  return true;
}

void AudioSource::SyncSettings() {
  if (id_ == 0) return;
  const float v = Mathf::Clamp01(volume);
  // `reportedVolume_` starts at -1, outside the clamped range, so a new source is sent its volume
  // even when that is 0. Mute starts as false and is sent only once it is turned on.
  if (v != reportedVolume_) {
    reportedVolume_ = v;
    backend().SetVolume(id_, v);
  }
  if (mute != reportedMute_) {
    reportedMute_ = mute;
    backend().SetMute(id_, mute);
  }
}

void AudioSource::Play() {
  if (!clip || !Prepare("play")) return;
  backend().Play(id_, *clip, loop);
}

void AudioSource::Stop() {
  if (id_ != 0) backend().Stop(id_);
}

void AudioSource::Pause() {
  if (id_ != 0) backend().Pause(id_);
}

void AudioSource::PlayOneShot(const std::shared_ptr<AudioClip>& oneShot, float volumeScale) {
  if (!oneShot || !Prepare("play a one-shot")) return;
  backend().PlayOneShot(id_, *oneShot, volumeScale < 0 ? 0 : volumeScale);
}

bool AudioSource::isPlaying() const { return id_ != 0 && backend().IsPlaying(id_); }

void AudioSource::OnEnable() {
  if (playOnAwake && clip) Play();
}

void AudioSource::LateUpdate() { SyncSettings(); }

void AudioSource::OnDisable() { Stop(); }

void AudioSource::OnDestroy() {
  if (id_ == 0) return;
  backend().DestroySource(id_);
  id_ = 0;
}

}  // namespace hive
