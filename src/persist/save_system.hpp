#pragma once
#include <filesystem>
#include <string>
#include <vector>

#include "persist/save_data.hpp"

namespace stackhive {

// The save file "SavedGame.json" in the persistent data folder: pretty-printed
// JSON of the save record with a SHA-256 hash over its content.
class SaveSystem {
 public:
  static std::filesystem::path GetSavePath();
  static std::string SaveObjectAsJSON();
  static std::string HashGenerator(const std::string& SaveContent);
  static void SaveProgress();
  static void LoadProgress();
  static void DeleteProgress();
  static bool SaveExists();

  // The record as file text; exposed for tests.
  static std::string ToJson(const SaveData& data);

  struct TextCheck {
    std::string fileProblem;            // set when the text is unusable as a whole
    std::vector<std::string> problems;  // one for each member that counts as absent
  };
  // Takes the good members of a save file's text into `into`; needs no running game.
  static TextCheck ReadText(const std::string& text, SaveData& into);

 private:
  static void ReadInto(SaveData& data);
};

}  // namespace stackhive
