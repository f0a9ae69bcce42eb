// The save file from bytes: whatever is taken from it is saved and read back unchanged.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "persist/save_system.hpp"

namespace {

using stackhive::SaveData;
using stackhive::SaveSystem;

bool Short(const std::string& message) { return !message.empty() && message.size() <= 600; }

// A record without Data equals one whose Data holds the defaults, so writing the defaults out is
// no difference. The fields are listed by hand: a new one must be added here, or its loss on the
// way through the file goes unnoticed.
bool Same(const SaveData& a, const SaveData& b) {
  const stackhive::DataToSave da = a.Data.value_or(stackhive::DataToSave{});
  const stackhive::DataToSave db = b.Data.value_or(stackhive::DataToSave{});
  return a.Music == b.Music && a.SFX == b.SFX && a.Haptic == b.Haptic && a.firstPlay == b.firstPlay &&
         a.Level == b.Level && a.cash == b.cash && a.avatarNum == b.avatarNum && a.userName == b.userName &&
         da.levelType == db.levelType && da.levelNum == db.levelNum && a.HashOfSaveData == b.HashOfSaveData;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  SaveData record;
  const SaveSystem::TextCheck check = SaveSystem::ReadText(text, record);
  if (!check.fileProblem.empty()) {
    if (!Short(check.fileProblem)) std::abort();
    return 0;
  }
  // These problems do not end the run: the record still holds what could be read, and that has to
  // survive being written and read again without a single problem.
  for (const std::string& problem : check.problems) {
    if (!Short(problem)) std::abort();
  }
  SaveData again;
  const SaveSystem::TextCheck back = SaveSystem::ReadText(SaveSystem::ToJson(record), again);
  if (!back.fileProblem.empty() || !back.problems.empty() || !Same(record, again)) std::abort();
  return 0;
}
