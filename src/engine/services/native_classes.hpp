#pragma once
#include <functional>
#include <map>
#include <string>
#include <string_view>

namespace hive {

using NativeMethods = std::map<std::string, std::function<void()>, std::less<>>;

// A handle on one class of the platform's native side, found by its full name. An empty handle
// stands for a class the platform does not have.
class NativeClass {
 public:
  NativeClass() = default;
  NativeClass(std::string_view name, const NativeMethods* methods) : name_(name), methods_(methods) {}

  explicit operator bool() const { return methods_ != nullptr; }
  const std::string& name() const { return name_; }
  // Calls the class's static method `method`, which takes no arguments. False, and nothing called,
  // when the handle is empty or the class has no method of that name.
  bool CallStatic(std::string_view method) const;

 private:
  std::string name_;
  const NativeMethods* methods_ = nullptr;
};

// The native classes a platform offers, each a set of static methods without arguments.
class NativeClasses {
 public:
  // Adds `method` to `className` (making the class if needed), replacing a method of that name.
  void Register(const std::string& className, std::string method, std::function<void()> body);
  NativeClass Find(std::string_view className) const;

 private:
  // std::map keeps its nodes in place, so a handle stays good while classes are added.
  std::map<std::string, NativeMethods, std::less<>> classes_;
};

// The game's way to the current world's native classes.
struct NativeBridge {
  static NativeClass FindClass(std::string_view className);
};

}  // namespace hive
