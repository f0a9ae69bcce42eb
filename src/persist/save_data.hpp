#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace stackhive {

// A nested record the file carries; the game never fills it.
struct DataToSave {
  std::string levelType;
  int32_t levelNum = 1;
};

// The save record: the player's profile and the wallet. Members in file order.
class SaveData {
 public:
  bool Music = true;
  bool SFX = true;
  bool Haptic = true;
  bool firstPlay = true;
  int32_t Level = 1;
  int32_t cash = 0;
  int32_t avatarNum = 0;
  std::string userName;
  std::optional<DataToSave> Data;
  std::string HashOfSaveData;

  // The shared record of the current game. Its first access in a game reads the
  // save file, or writes one when there is none.
  static SaveData& Instance();
  // Whether this run's record has been made (and its file read) yet.
  static bool InstanceExists();
  // A copy of the shared record's content, without the nested record and hash.
  static SaveData CreateSaveObject();
  // Replaces the shared record by initial values; the file is left alone.
  static void Reset();
};

}  // namespace stackhive
