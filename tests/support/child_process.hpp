#pragma once
#include <sys/types.h>

#include <functional>
#include <optional>
#include <string>

namespace hive::test {

// The unprivileged user a root test run drops to, so that permission checks bite.
inline constexpr uid_t kNobody = 65534;

struct ChildOptions {
  // A body that outlasts this is killed: a read that hangs fails the test instead of the suite.
  int seconds = 10;
  // Run as this user (and group of the same number) when the test runs as root.
  std::optional<uid_t> user;
};

// Runs `body` in a forked child and returns what it returned: empty when it passed, else its
// complaint, "timed out after N s", or how the child died.
std::string RunInChild(const std::function<std::string()>& body, ChildOptions options = {});

}  // namespace hive::test
