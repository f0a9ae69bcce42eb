#include "board/layout_file.hpp"

#include <cstdint>
#include <nlohmann/json.hpp>
#include <vector>

#include "engine/services/file_io.hpp"

namespace stackhive {

namespace {

using nlohmann::json;

// The root, "layouts", a layout, its "startInfos", an entry and its "Coordinates".
constexpr int kDeepestNesting = 6;

// Thrown with a message that already names the layout and the entry.
struct LayoutError {
  std::string message;
};

// Both numbers count from 0: the second entry of the first layout is reported as layout 0, entry
// 1. The key is added once it has been read and is not empty.
std::string Where(size_t layout, const LayoutData& data, std::optional<size_t> entry) {
  std::string s = "layout " + std::to_string(layout);
  if (!data.levelKey.empty()) s += " (\"" + hive::Excerpt(data.levelKey, 60) + "\")";
  if (entry) s += ", entry " + std::to_string(*entry);
  return s;
}

// A layout or an entry of one, put into words only for a message: a file without mistakes never needs them.
struct Place {
  size_t layout = 0;
  const LayoutData& data;
  std::optional<size_t> entry;
  std::string operator+(const char* rest) const { return Where(layout, data, entry) + rest; }
};

bool ReadBool(const json& obj, const char* name, bool fallback, const Place& where) {
  bool value = fallback;
  if (hive::ReadJsonField(obj, name, value) == hive::JsonField::Mistyped) {
    throw LayoutError{where + ": \"" + name + "\" must be true or false"};
  }
  return value;
}

int ReadInt(const json& obj, const char* name, int fallback, const Place& where) {
  int32_t value = fallback;
  switch (hive::ReadJsonField(obj, name, value)) {
    case hive::JsonField::Mistyped:
      throw LayoutError{where + ": \"" + name + "\" must be a whole number"};
    case hive::JsonField::OutOfRange:
      throw LayoutError{where + ": \"" + name + "\" is out of range"};
    case hive::JsonField::Absent:
    case hive::JsonField::Read:
      break;
  }
  return value;
}

std::string CellName(std::pair<int, int> c) {
  return "(" + std::to_string(c.first) + ", " + std::to_string(c.second) + ")";
}

StartInfo ReadEntry(const json& e, const Place& where) {
  if (!e.is_object()) throw LayoutError{where + ": an entry must be an object"};
  StartInfo info;
  if (!e.contains("Coordinates")) throw LayoutError{where + ": \"Coordinates\" is missing"};
  const json& c = e["Coordinates"];
  const std::optional<int32_t> x = c.is_array() && c.size() == 2 ? hive::ToInt32(c[0]) : std::nullopt;
  const std::optional<int32_t> y = c.is_array() && c.size() == 2 ? hive::ToInt32(c[1]) : std::nullopt;
  if (!x || !y) throw LayoutError{where + ": \"Coordinates\" must be two whole numbers [x, y]"};
  info.Coordinates = {*x, *y};
  if (e.contains("ContentInfo")) {
    const json& list = e["ContentInfo"];
    if (!list.is_array()) throw LayoutError{where + ": \"ContentInfo\" must be a list of tile kinds"};
    for (const json& k : list) {
      if (!k.is_string()) throw LayoutError{where + ": \"ContentInfo\" must be a list of tile kinds"};
      const auto kind = TileKindFromString(k.get<std::string>());
      if (!kind) throw LayoutError{where + ": unknown tile kind \"" + hive::Excerpt(k.get<std::string>(), 60) + "\""};
      info.ContentInfo.push_back(*kind);
    }
  }
  info.isOpen = ReadBool(e, "isOpen", true, where);
  info.isLocked = ReadBool(e, "isLocked", false, where);
  info.unlockWithAd = ReadBool(e, "unlockWithAd", false, where);
  info.unlockWithScore = ReadBool(e, "unlockWithScore", false, where);
  info.scoreToUnlock = ReadInt(e, "scoreToUnlock", 0, where);
  // Opening a score lock empties the cell's record, so its tiles would be lost.
  if (info.isLocked && info.unlockWithScore && !info.unlockWithAd && !info.ContentInfo.empty()) {
    throw LayoutError{where + ": a score-locked cell cannot hold tiles"};
  }
  return info;
}

// Every entry names a cell of the board, and no cell is named twice: a second entry would be ignored unseen.
void CheckCells(const LayoutData& data, size_t index, BoardSize board) {
  // The entry naming each cell, column by column; kUnnamed where none has yet.
  constexpr size_t kUnnamed = SIZE_MAX;
  std::vector<size_t> named;
  for (size_t i = 0; i < data.startInfos.size(); ++i) {
    const std::pair<int, int> c = data.startInfos[i].Coordinates;
    const Place where{index, data, i};
    if (c.first < 0 || c.second < 0 || c.first >= board.columns || c.second >= board.rows) {
      throw LayoutError{where + ": cell " + CellName(c) + " is outside the board of " + std::to_string(board.columns) +
                        " columns and " + std::to_string(board.rows) + " rows"};
    }
    if (named.empty()) named.assign(static_cast<size_t>(board.columns) * static_cast<size_t>(board.rows), kUnnamed);
    size_t& first =
        named[static_cast<size_t>(c.first) * static_cast<size_t>(board.rows) + static_cast<size_t>(c.second)];
    if (first != kUnnamed) {
      throw LayoutError{where + ": cell " + CellName(c) + " is named again, after entry " + std::to_string(first)};
    }
    first = i;
  }
}

LayoutData ReadLayout(const json& l, size_t index, BoardSize board) {
  LayoutData data;
  if (!l.is_object()) throw LayoutError{Where(index, data, std::nullopt) + ": a layout must be an object"};
  if (l.contains("levelKey")) {
    if (!l["levelKey"].is_string()) {
      throw LayoutError{Where(index, data, std::nullopt) + ": \"levelKey\" must be a string"};
    }
    data.levelKey = l["levelKey"].get<std::string>();
  }
  const Place where{index, data, std::nullopt};
  if (!l.contains("scoreToWin")) throw LayoutError{where + ": \"scoreToWin\" is missing"};
  data.scoreToWin = ReadInt(l, "scoreToWin", 0, where);
  // A target below 1 is reached by the first coin: there would be no level to play.
  if (data.scoreToWin < 1) throw LayoutError{where + ": \"scoreToWin\" must be at least 1"};
  if (l.contains("startInfos")) {
    const json& entries = l["startInfos"];
    if (!entries.is_array()) throw LayoutError{where + ": \"startInfos\" must be a list"};
    for (size_t i = 0; i < entries.size(); ++i) data.startInfos.push_back(ReadEntry(entries[i], Place{index, data, i}));
  }
  CheckCells(data, index, board);
  return data;
}

}  // namespace

LayoutFileResult ParseLayouts(const std::string& text, const std::string& source, BoardSize board) {
  LayoutFileResult result;
  json doc;
  if (std::string problem = hive::ParseJson(text, kDeepestNesting, doc); !problem.empty()) {
    result.error = source + ": " + problem;
    return result;
  }
  try {
    if (!doc.is_object() || !doc.contains("layouts") || !doc["layouts"].is_array()) {
      throw LayoutError{"expected an object with a \"layouts\" list"};
    }
    const json& list = doc["layouts"];
    if (list.empty()) throw LayoutError{"there are no layouts"};
    for (size_t i = 0; i < list.size(); ++i) result.layouts.push_back(ReadLayout(list[i], i, board));
  } catch (const LayoutError& e) {
    result.layouts.clear();
    result.error = source + ": " + e.message;
  } catch (const json::exception& e) {
    // Every check above comes before its read; this is a file the checks missed, still the file's fault.
    result.layouts.clear();
    result.error = source + ": " + hive::Excerpt(e.what(), 200);
  }
  return result;
}

LayoutFileResult LoadLayoutsFile(const std::string& path, BoardSize board) {
  const hive::DataFileText file = hive::ReadDataFile(path);
  if (!file.text) return {{}, path + ": cannot be read (" + file.problem + ")"};
  return ParseLayouts(*file.text, path, board);
}

}  // namespace stackhive
