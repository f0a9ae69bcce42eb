#pragma once
#include <optional>
#include <string>
#include <string_view>

namespace stackhive {

// The "StoreData" resource: the alias of the key the build was signed with.
struct StoreData {
  std::string keystoreAlias;
};

struct StoreDataRead {
  std::optional<StoreData> data;
  std::string error;  // what is wrong with the text when there is no data
};

// Reads `{"keystoreAlias": "..."}`.
StoreDataRead ReadStoreData(std::string_view text);

}  // namespace stackhive
