#pragma once
#include <memory>

#include "engine/services/audio_backend.hpp"

namespace hive {

class Log;

// The default output device through OpenAL (or `deviceName` when given). With
// no device, writes one warning to `log` and returns the recording backend so
// that the game plays on silently.
std::unique_ptr<IAudioBackend> MakeDesktopAudio(Log* log, const char* deviceName = nullptr);

}  // namespace hive
