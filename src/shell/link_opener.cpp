#include "shell/link_opener.h"

#include <poll.h>
#include <sys/eventfd.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QString>
#include <QUrl>
#include <cerrno>

#include "base/atomic_file.h"
#include "base/spawn.h"
#include "shell/navigation_policy.h"

namespace tavrin::shell {

namespace {

// Closes a descriptor on every way out.
struct Fd {
  int fd;
  explicit Fd(int f) : fd(f) {}
  ~Fd() {
    if (fd >= 0) ::close(fd);
  }
  Fd(const Fd&) = delete;
  Fd& operator=(const Fd&) = delete;
};

// Waits until `pid` has ended or a stop is asked for; answers whether it ended.
bool wait_until_ended(pid_t pid, const std::stop_token& stop) {
  // The system call itself: this C library's header lacks C linkage for its wrapper.
  const Fd ended(static_cast<int>(::syscall(SYS_pidfd_open, pid, 0)));
  const Fd stopped(::eventfd(0, EFD_CLOEXEC));
  if (ended.fd < 0 || stopped.fd < 0) {
    // Without these, ask every so often instead.
    for (;;) {
      siginfo_t info{};
      if (::waitid(P_PID, static_cast<id_t>(pid), &info, WEXITED | WNOWAIT | WNOHANG) != 0 && errno != EINTR) {
        return true;
      }
      if (info.si_pid == pid) return true;
      if (stop.stop_requested()) return false;
      ::usleep(50'000);
    }
  }
  const std::stop_callback wake(stop, [fd = stopped.fd] {
    const std::uint64_t one = 1;
    [[maybe_unused]] const ssize_t n = ::write(fd, &one, sizeof one);
  });
  for (;;) {
    pollfd fds[2] = {{ended.fd, POLLIN, 0}, {stopped.fd, POLLIN, 0}};
    if (::poll(fds, 2, -1) < 0) {
      if (errno == EINTR) continue;
      return true;  // the wait below tells what happened
    }
    if (fds[0].revents != 0) return true;
    if (fds[1].revents != 0) return false;
  }
}

}  // namespace

base::Result<base::Done> opener_outcome(int wait_status) {
  if (WIFSIGNALED(wait_status)) return base::Failure{"xdg-open ended by signal " + std::to_string(WTERMSIG(wait_status))};
  if (!WIFEXITED(wait_status)) return base::Failure{"xdg-open ended abnormally"};
  const int code = WEXITSTATUS(wait_status);
  const std::string suffix = " (exit code " + std::to_string(code) + ")";
  switch (code) {
    case 0:
      return base::Done{};
    case 3:
      return base::Failure{"xdg-open found no program to open it" + suffix};
    case 4:
      return base::Failure{"xdg-open could not open it" + suffix};
    default:
      return base::Failure{"xdg-open failed" + suffix};
  }
}

void LinkOpener::open(std::string_view url, Done done) {
  const QUrl parsed(QString::fromUtf8(url.data(), static_cast<qsizetype>(url.size())), QUrl::StrictMode);
  if (!parsed.isValid() || !opener_allows_scheme(parsed.scheme().toStdString())) {
    done(base::Failure{"not allowed to open " + std::string(url) + ": only mailto:, tel:, http: and https: URLs"});
    return;
  }
  // The text goes on as it came: re-encoding could change what the handler receives. In a
  // process group of its own, so that what it leaves behind is reaped once it ends.
  int start_error = 0;
  const pid_t pid = children_.start_waited([&] {
    base::SpawnOptions options;
    options.search_path = true;
    const base::Spawned spawned = base::spawn_process("xdg-open", {std::string(url)}, options);
    start_error = spawned.error;
    return spawned.pid;
  });
  if (pid <= 0) {
    done(base::Failure{"could not start xdg-open: " + base::system_error_text(start_error)});
    return;
  }
  waits_.start([this, pid, done = std::move(done)](std::stop_token stop) {
    if (!wait_until_ended(pid, stop)) {
      children_.release(pid);  // the program is ending; nobody waits any more
      return;
    }
    int status = 0;
    while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    children_.release(pid);
    children_.sweep();
    done(opener_outcome(status));
  });
}

}  // namespace tavrin::shell
