/*
 * Turns a name and a text into one checked field of the scene values. Set compares the name with
 * each known one in turn, and the matching branch parses the text, checks its range and only then
 * writes the field. A name that matches nothing here goes on to the ad values, and is reported as
 * unknown if they give no answer either.
 */
#include "scenes/gameplay_values.hpp"

#include "engine/parse.hpp"

namespace stackhive {

std::string GameplayValues::Set(const std::string& name, const std::string& value) {
  auto integer = [&](int& field, int min, int max) -> std::string {
    int v = 0;
    // The field is written only after both checks pass, so "51" for _gridSizeX returns the message
    // and leaves the old size in place.
    if (!hive::ParseNumber(value, v) || v < min || v > max) {
      return name + " needs a whole number from " + std::to_string(min) + " to " + std::to_string(max);
    }
    field = v;
    return {};
  };
  auto seconds = [&](float& field) -> std::string {
    float v = 0;
    if (!hive::ParseNumber(value, v) || v < 0 || v > 60) return name + " needs a number of seconds from 0 to 60";
    field = v;
    return {};
  };
  if (name == "BlastObjectiveAmount") return integer(BlastObjectiveAmount, 0, 1000);
  // A board needs a cell to play on.
  if (name == "_gridSizeX") return integer(_gridSizeX, 1, 50);
  if (name == "_gridSizeY") return integer(_gridSizeY, 1, 50);
  if (name == "maxCoins") return integer(maxCoins, 0, 10000);
  if (name == "minAnimDuration") return seconds(minAnimDuration);
  if (name == "maxAnimDuration") return seconds(maxAnimDuration);
  if (name == "spread") {
    float v = 0;
    if (!hive::ParseNumber(value, v) || v < 0) return "spread needs a number of canvas units of at least 0";
    spread = v;
    return {};
  }
  if (name == "scoreTresholds") {
    std::vector<int> list;
    size_t start = 0;
    // "60,150" gives "60" with the comma at 2, then starts again at 3, finds no comma, adds "150"
    // and stops.
    while (start <= value.size()) {
      const size_t comma = value.find(',', start);
      const std::string item = value.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
      int v = 0;
      if (!hive::ParseNumber(item, v)) return "scoreTresholds needs whole numbers separated by commas";
      list.push_back(v);
      if (comma == std::string::npos) break;
      start = comma + 1;
    }
    // The list replaces the old thresholds only once every item has parsed, so one bad item
    // changes nothing.
    scoreTresholds = list;
    return {};
  }
  if (name == "initialRotationAmount" || name == "rotationIncrement") {
    float v = 0;
    if (!hive::ParseNumber(value, v) || v < -3600 || v > 3600)
      return name + " needs a number of degrees from -3600 to 3600";
    (name == "initialRotationAmount" ? initialRotationAmount : rotationIncrement) = v;
    return {};
  }
  if (name == "duration") return seconds(duration);
  if (name == "privacyPolicyLink" || name == "storeLink") {
    if (!value.starts_with("https://")) return name + " needs an https:// link";
    (name == "storeLink" ? storeLink : privacyPolicyLink) = value;
    return {};
  }
  // An engaged result means the ad values answered for this name, and their text is returned as it
  // is.
  if (std::optional<std::string> error = ads.Set(name, value)) return *error;
  return "unknown scene value '" + name + "'";
}

}  // namespace stackhive
