/*
 * Turns script text into a list of commands by looking up each line's first word in the command
 * table and letting that row check and read the rest. The first bad line ends the parse with an
 * empty list and a message in the error string, so a script is either wholly usable or not run at
 * all.
 */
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

namespace {

// A line of a command that takes the rest of it as it stands: its name, and the text after the name
// and one space as its only word (none when nothing follows). Null for any other line.
const ScriptCommandRow* WholeLineCommand(std::string text, std::string& name, std::vector<std::string>& words) {
  // A file with CRLF line ends leaves the '\r' in place, and it would otherwise become part of the
  // text argument.
  if (!text.empty() && text.back() == '\r') text.pop_back();
  const size_t first = text.find_first_not_of(" \t");
  if (first == std::string::npos) return nullptr;
  const size_t end = text.find_first_of(" \t", first);
  // With no blank after the name, end is npos and the length is huge; substr cuts it at the end of
  // the text.
  const ScriptCommandRow* row = FindScriptCommand(std::string_view(text).substr(first, end - first));
  if (row == nullptr || !row->wholeLine) return nullptr;
  name = row->name;
  // Only one blank is dropped, so "type  a" with two spaces yields " a". A bare "type " adds no
  // word and fails the word count in ParseScript.
  if (end != std::string::npos && end + 1 < text.size()) words.push_back(text.substr(end + 1));
  return row;
}

}  // namespace

std::vector<ScriptCommand> ParseScript(std::istream& in, std::string& error) {
  std::vector<ScriptCommand> commands;
  std::string text;
  for (int line = 1; std::getline(in, text); ++line) {
    ScriptCommand c;
    c.line = line;
    std::vector<std::string> words;
    // Tried before the '#' cut, which would shorten a text argument that contains one.
    const ScriptCommandRow* row = WholeLineCommand(text, c.name, words);
    if (row == nullptr) {
      if (const size_t hash = text.find('#'); hash != std::string::npos) text.resize(hash);
      std::istringstream split(text);
      // Blank lines and lines with only a comment end here, but they still count towards the line
      // number.
      if (!(split >> c.name)) continue;
      for (std::string w; split >> w;) words.push_back(w);
      row = FindScriptCommand(c.name);
    }
    const std::string where = "line " + std::to_string(line) + ": ";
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
