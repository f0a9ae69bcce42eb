#pragma once
#include <string>
#include <vector>

#include "board/start_info.hpp"

namespace stackhive {

struct LayoutFileResult {
  std::vector<LayoutData> layouts;
  std::string error;  // empty when the file is good
  bool ok() const { return error.empty(); }
};

// The board the layouts are played on: every entry must name one of its cells.
struct BoardSize {
  int columns = 0;
  int rows = 0;
};

// Reads and checks a level layouts file. `source` names the file in messages.
LayoutFileResult ParseLayouts(const std::string& text, const std::string& source, BoardSize board);
LayoutFileResult LoadLayoutsFile(const std::string& path, BoardSize board);

}  // namespace stackhive
