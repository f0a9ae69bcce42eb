#include "app/script_commands.hpp"

#include <istream>
#include <sstream>

namespace stackhive {

const ScriptCommandRow* FindScriptCommand(std::string_view name) {
  for (const ScriptCommandRow& row : ScriptCommands()) {
    if (name == row.name) return &row;
  }
  return nullptr;
}

std::vector<ScriptCommand> ParseScript(std::istream& in, std::string& error) {
  std::vector<ScriptCommand> commands;
  std::string text;
  for (int line = 1; std::getline(in, text); ++line) {
    if (const size_t hash = text.find('#'); hash != std::string::npos) text.resize(hash);
    std::istringstream split(text);
    ScriptCommand c;
    c.line = line;
    if (!(split >> c.name)) continue;
    std::vector<std::string> words;
    for (std::string w; split >> w;) words.push_back(w);
    const std::string where = "line " + std::to_string(line) + ": ";
    const ScriptCommandRow* row = FindScriptCommand(c.name);
    if (row == nullptr) {
      error = where + "unknown command '" + c.name + "'";
      return {};
    }
    const int n = static_cast<int>(words.size());
    if (n < row->minWords || (row->maxWords >= 0 && n > row->maxWords)) {
      error = where + "expected '" + row->usage + "'";
      return {};
    }
    if (std::string problem = row->read(c.name, words, c.args); !problem.empty()) {
      error = where + problem;
      return {};
    }
    commands.push_back(std::move(c));
  }
  return commands;
}

}  // namespace stackhive
