#pragma once
#include <cstddef>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>

// This function's name as the compiler writes it, with T spelled out: "... [with T = hive::Tile]" from
// GCC, "... [T = hive::Tile]" from clang. Outside every namespace, so that GCC names T's template
// arguments from the top as well.
template <class T>
constexpr std::string_view HiveNameOfFunctionFor() {
  return __PRETTY_FUNCTION__;
}

namespace hive {

// Shared between an object and every weak handle to it; cleared when the
// object is destroyed.
struct LifeToken {
  bool alive = true;
};

// Base of everything the world can destroy: game objects and components.
class Object {
 public:
  Object() : life_(std::make_shared<LifeToken>()) {}
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;
  virtual ~Object() { life_->alive = false; }

  bool alive() const { return life_->alive; }
  const std::shared_ptr<LifeToken>& lifeToken() const { return life_; }

 protected:
  void MarkDead() { life_->alive = false; }

 private:
  friend class World;
  std::shared_ptr<LifeToken> life_;
};

// Thrown when code reaches through an empty reference: a manager the scene does
// not have, or an object that has been destroyed. The callback guards log it.
class MissingReference : public std::runtime_error {
 public:
  explicit MissingReference(std::string_view typeName);
};

[[noreturn]] void ThrowMissingReference(std::string_view typeName);

// The readable name of a type without its namespaces ("CanvasManager", "Pool<hive::Tile>"), taken at
// compile time from the compiler's own name of a function of that type.
template <class T>
constexpr std::string_view TypeName() {
  const std::string_view full = HiveNameOfFunctionFor<T>();
  const size_t start = full.find("T = ") + 4;
  size_t end = start;
  for (int depth = 0; end < full.size(); ++end) {
    const char c = full[end];
    if (c == '<') ++depth;
    if (c == '>') --depth;
    if (depth == 0 && (c == ';' || c == ']')) break;
  }
  std::string_view name = full.substr(start, end - start);
  // Template arguments may hold "::" of their own; only the outer name's namespaces go.
  const size_t colons = name.rfind("::", name.find('<'));
  if (colons != std::string_view::npos) name.remove_prefix(colons + 2);
  return name;
}

// A weak handle: reads as empty once its target has been destroyed. Reaching
// through an empty one throws MissingReference instead of dereferencing null.
template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}  // NOLINT(google-explicit-constructor)
  Ref(T* target) {        // NOLINT(google-explicit-constructor)
    if (target != nullptr) {
      ptr_ = target;
      token_ = target->lifeToken();
    }
  }
  template <class U>
  Ref(const Ref<U>& other) : Ref(static_cast<T*>(other.get())) {}  // NOLINT(google-explicit-constructor)

  T* get() const { return (token_ && token_->alive) ? ptr_ : nullptr; }
  T* operator->() const { return Checked(); }
  T& operator*() const { return *Checked(); }
  explicit operator bool() const { return get() != nullptr; }
  void reset() {
    ptr_ = nullptr;
    token_.reset();
  }
  friend bool operator==(const Ref& a, const Ref& b) { return a.get() == b.get(); }
  friend bool operator==(const Ref& a, const T* b) { return a.get() == b; }
  friend bool operator==(const Ref& a, std::nullptr_t) { return a.get() == nullptr; }

 private:
  T* Checked() const {
    T* target = get();
    if (target == nullptr) ThrowMissingReference(TypeName<T>());
    return target;
  }

  T* ptr_ = nullptr;
  std::shared_ptr<LifeToken> token_;
};

}  // namespace hive
