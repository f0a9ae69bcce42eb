/*
 * Turns JSON text into store data or an error message: the result carries one or the other, and no
 * partial data is returned.
 */
#include "services/store_data.hpp"

#include <nlohmann/json.hpp>

#include "engine/services/file_io.hpp"

namespace stackhive {

StoreDataRead ReadStoreData(std::string_view text) {
  StoreDataRead read;
  nlohmann::json doc;
  if (std::string problem = hive::ParseJson(text, 1, doc); !problem.empty()) {
    read.error = std::move(problem);
    return read;
  }
  // Text such as [] or 5 is valid JSON but has no fields to look up, so it is refused here.
  if (!doc.is_object()) {
    read.error = "expected an object with a \"keystoreAlias\"";
    return read;
  }
  StoreData data;
  switch (hive::ReadJsonField(doc, "keystoreAlias", data.keystoreAlias)) {
    case hive::JsonField::Read:
      read.data = std::move(data);
      break;
    case hive::JsonField::Absent:
      read.error = "\"keystoreAlias\" is missing";
      break;
    case hive::JsonField::Mistyped:
    case hive::JsonField::OutOfRange:
      read.error = "\"keystoreAlias\" must be a string";
      break;
  }
  return read;
}

}  // namespace stackhive
