/*
 * Keeps a table of callable methods by class name and hands out light handles for calling them.
 */
#include "engine/services/native_classes.hpp"

#include <utility>

#include "engine/world.hpp"

namespace hive {

bool NativeClass::CallStatic(std::string_view method) const {
  if (methods_ == nullptr) return false;
  const auto it = methods_->find(method);
  if (it == methods_->end()) return false;
  it->second();
  return true;
}

void NativeClasses::Register(const std::string& className, std::string method, std::function<void()> body) {
  classes_[className].insert_or_assign(std::move(method), std::move(body));
}

NativeClass NativeClasses::Find(std::string_view className) const {
  const auto it = classes_.find(className);
  // The handle points into the table, so it sees methods registered later but must not outlive
  // this object.
  return it == classes_.end() ? NativeClass() : NativeClass(it->first, &it->second);
}

NativeClass NativeBridge::FindClass(std::string_view className) {
  World* world = World::currentOrNull();
  // Without a world the caller gets an empty handle, whose CallStatic returns false.
  if (world == nullptr || !world->services().native) return {};
  return world->services().native->Find(className);
}

}  // namespace hive
