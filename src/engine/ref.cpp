#include "engine/ref.hpp"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>

namespace hive {

std::string ReadableTypeName(const std::type_info& type) {
  int status = 0;
  std::unique_ptr<char, decltype(&std::free)> demangled(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status),
                                                        &std::free);
  std::string name = status == 0 && demangled ? demangled.get() : type.name();
  // Template arguments may hold "::" of their own; only the outer name's namespaces go.
  const size_t open = name.find('<');
  const size_t colons = name.rfind("::", open);
  if (colons != std::string::npos) name.erase(0, colons + 2);
  return name;
}

MissingReference::MissingReference(const std::string& typeName)
    : std::runtime_error("no " + typeName + " here: the reference is empty or its object was destroyed") {}

void ThrowMissingReference(const std::type_info& type) { throw MissingReference(ReadableTypeName(type)); }

}  // namespace hive
