/*
 * Runs a function in a forked process and carries its string result back through a pipe. The child
 * may first change user, then runs the body and sends its string or the exception's text. It
 * leaves with status 0 in both cases, so a nonzero status or a signal means the process ended some
 * other way. The parent polls for that end against a deadline and reads the pipe afterwards.
 */
#include "support/child_process.hpp"

#include <grp.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <exception>
#include <thread>

namespace hive::test {

namespace {

void Send(int fd, const std::string& text) {
  for (size_t done = 0; done < text.size();) {
    // A write may take only part of the text, so the next round starts after the bytes already
    // accepted.
    const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
    if (n <= 0) return;
    done += static_cast<size_t>(n);
  }
}

std::string Receive(int fd) {
  std::string text;
  char buffer[4096];
  for (ssize_t n; (n = ::read(fd, buffer, sizeof buffer)) > 0;) text.append(buffer, static_cast<size_t>(n));
  return text;
}

[[noreturn]] void RunBody(const std::function<std::string()>& body, const ChildOptions& options, int out) {
  if (options.user && ::geteuid() == 0) {
    const gid_t group = static_cast<gid_t>(*options.user);
    // The user changes last: once setuid has given up root, the two group calls would be refused.
    if (::setgroups(0, nullptr) != 0 || ::setgid(group) != 0 || ::setuid(*options.user) != 0) {
      Send(out, "couldn't drop to user " + std::to_string(*options.user));
      ::_exit(0);
    }
  }
  try {
    Send(out, body());
  } catch (const std::exception& e) {
    Send(out, std::string("threw: ") + e.what());
  }
  // No exit handlers: the parent's fixtures and the leak check belong to the parent.
  ::_exit(0);
}

}  // namespace

std::string RunInChild(const std::function<std::string()>& body, ChildOptions options) {
  int pipe_fds[2];
  if (::pipe(pipe_fds) != 0) return "couldn't make a pipe";
  const pid_t child = ::fork();
  if (child < 0) return "couldn't fork";
  if (child == 0) {
    ::close(pipe_fds[0]);
    RunBody(body, options, pipe_fds[1]);
  }
  ::close(pipe_fds[1]);
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(options.seconds);
  int status = 0;
  // With WNOHANG, waitpid returns 0 while the child still runs; any other result ends the loop.
  while (::waitpid(child, &status, WNOHANG) == 0) {
    if (std::chrono::steady_clock::now() > deadline) {
      ::kill(child, SIGKILL);
      ::waitpid(child, &status, 0);
      ::close(pipe_fds[0]);
      return "timed out after " + std::to_string(options.seconds) + " s";
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  std::string report = Receive(pipe_fds[0]);
  ::close(pipe_fds[0]);
  if (WIFSIGNALED(status)) return "died of signal " + std::to_string(WTERMSIG(status)) + " " + report;
  if (WEXITSTATUS(status) != 0) return "exited with " + std::to_string(WEXITSTATUS(status)) + " " + report;
  return report;
}

}  // namespace hive::test
