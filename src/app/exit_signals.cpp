#include "app/exit_signals.h"

#include <fcntl.h>
#include <unistd.h>

#include <QSocketNotifier>
#include <atomic>
#include <cerrno>

namespace tavrin::app {
namespace {

// A signal handler reaches no object: the pipe's writing end is the one thing it needs, kept
// here while an ExitSignals lives (-1 otherwise). Writing to a pipe is async-signal-safe.
std::atomic<int> handler_fd{-1};
static_assert(std::atomic<int>::is_always_lock_free);

extern "C" void write_signal(int signal) {
  const int saved = errno;
  const unsigned char byte = static_cast<unsigned char>(signal);
  const int fd = handler_fd.load();
  if (fd >= 0) (void)!::write(fd, &byte, 1);
  errno = saved;
}

}  // namespace

std::string signal_name(int signal) {
  switch (signal) {
    case SIGINT: return "SIGINT";
    case SIGTERM: return "SIGTERM";
    default: return std::to_string(signal);
  }
}

std::variant<std::unique_ptr<ExitSignals>, std::string> ExitSignals::install(std::function<void(int)> on_signal) {
  int fds[2];
  if (::pipe2(fds, O_CLOEXEC | O_NONBLOCK) != 0) return std::string("no pipe for the exit signals");
  int expected = -1;
  if (!handler_fd.compare_exchange_strong(expected, fds[1])) {
    ::close(fds[0]);
    ::close(fds[1]);
    return std::string("the exit signals are already taken");
  }
  std::unique_ptr<ExitSignals> self(new ExitSignals(fds[0], fds[1], std::move(on_signal)));

  struct sigaction action {};
  action.sa_handler = write_signal;
  sigemptyset(&action.sa_mask);
  // A system call that a signal interrupts goes on, so no other code sees EINTR for it.
  action.sa_flags = SA_RESTART;
  if (::sigaction(SIGINT, &action, &self->previous_int_) != 0 || ::sigaction(SIGTERM, &action, &self->previous_term_) != 0) {
    return std::string("cannot handle SIGINT and SIGTERM");
  }
  return self;
}

ExitSignals::ExitSignals(int read_fd, int write_fd, std::function<void(int)> on_signal)
    : read_fd_(read_fd),
      write_fd_(write_fd),
      on_signal_(std::move(on_signal)),
      notifier_(std::make_unique<QSocketNotifier>(read_fd, QSocketNotifier::Read)) {
  // The handlers that install() replaces, until it has; restored by the destructor either way.
  ::sigaction(SIGINT, nullptr, &previous_int_);
  ::sigaction(SIGTERM, nullptr, &previous_term_);
  connect(notifier_.get(), &QSocketNotifier::activated, this, &ExitSignals::read_pipe);
}

ExitSignals::~ExitSignals() {
  ::sigaction(SIGINT, &previous_int_, nullptr);
  ::sigaction(SIGTERM, &previous_term_, nullptr);
  handler_fd.store(-1);
  notifier_.reset();
  ::close(read_fd_);
  ::close(write_fd_);
}

void ExitSignals::read_pipe() {
  unsigned char bytes[16];
  for (;;) {
    const ssize_t n = ::read(read_fd_, bytes, sizeof bytes);
    if (n <= 0) return;
    for (ssize_t i = 0; i < n; ++i) {
      if (on_signal_) on_signal_(bytes[i]);
    }
  }
}

}  // namespace tavrin::app
