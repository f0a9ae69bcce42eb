/*
 * Builds and throws the error for an empty reference, naming the type that was expected.
 */
#include "engine/ref.hpp"

namespace hive {

MissingReference::MissingReference(std::string_view typeName)
    : std::runtime_error("no " + std::string(typeName) + " here: the reference is empty or its object was destroyed") {}

void ThrowMissingReference(std::string_view typeName) { throw MissingReference(typeName); }

}  // namespace hive
