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

// Reads and checks a level layouts file. `source` names the file in messages.
LayoutFileResult ParseLayouts(const std::string& text, const std::string& source);
LayoutFileResult LoadLayoutsFile(const std::string& path);

}  // namespace stackhive
