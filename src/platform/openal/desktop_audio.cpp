#include "platform/openal/desktop_audio.hpp"

#include <string>

#include "engine/log.hpp"
#include "engine/services/recording_audio.hpp"
#include "platform/openal/openal_audio.hpp"

namespace hive {

std::unique_ptr<IAudioBackend> MakeDesktopAudio(Log* log, const char* deviceName) {
  std::string error;
  std::unique_ptr<OpenAlAudio> audio = OpenAlAudio::Open(deviceName, log, &error);
  if (audio) return audio;
  if (log != nullptr) {
    log->Write(LogLevel::Warning, "Audio: no output device (" + error + "); the game plays on silently");
  }
  return std::make_unique<RecordingAudio>();
}

}  // namespace hive
