/*
 * Collects what two pipes deliver, one thread per pipe. Each thread loops in drain_pipe, then
 * stores its text and lowers running_ under lock_; finish_within waits for that count to reach
 * zero, then has the threads stopped and joined. The texts are read without the lock, so they may
 * be touched only after that join, whereas the overflow flag is atomic and can be polled
 * meanwhile.
 */
#include "engine/output_readers.h"

#include <poll.h>
#include <sys/eventfd.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <system_error>

namespace tavrin::engine {

std::string drain_pipe(int fd, int stop_fd, const std::atomic<bool>& stop, std::size_t limit,
                       std::atomic<bool>* overflow) {
  std::string bytes;
  char buffer[64 * 1024];
  for (;;) {
    if (stop.load()) return bytes;
    pollfd fds[2] = {{fd, POLLIN, 0}, {stop_fd, POLLIN, 0}};
    const int ready = ::poll(fds, stop_fd >= 0 ? 2 : 1, stop_fd >= 0 ? -1 : 100);
    if (ready < 0) {
      if (errno == EINTR) continue;
      return bytes;
    }
    if (stop_fd >= 0 && (fds[1].revents & POLLIN)) return bytes;
    // Zero means the poll timed out. A hang-up counts as an event too, so read gets to see the
    // remaining bytes and then end of file.
    if (fds[0].revents == 0) continue;
    const ssize_t n = ::read(fd, buffer, sizeof buffer);
    if (n < 0) {
      if (errno == EINTR || errno == EAGAIN) continue;
      return bytes;
    }
    if (n == 0) return bytes;
    // bytes never grows past limit, so this cannot wrap. With a limit of 10 and 8 held, a read of
    // 2 fits and the loop goes on; a read of 3 keeps 2 and reports overflow.
    const std::size_t room = limit - bytes.size();
    if (static_cast<std::size_t>(n) > room) {
      bytes.append(buffer, room);
      if (overflow) overflow->store(true);
      return bytes;
    }
    bytes.append(buffer, static_cast<std::size_t>(n));
  }
}

OutputReaders::OutputReaders(UniqueFd out, UniqueFd err, std::size_t limit)
    : stop_fd_(::eventfd(0, EFD_CLOEXEC)), limit_(limit) {
  UniqueFd pipes[2] = {std::move(out), std::move(err)};
  for (int i = 0; i < 2; ++i) {
    if (!pipes[i]) continue;
    {
      std::lock_guard guard(lock_);
      // Counted before the thread starts, as a quick reader may lower the count at once.
      ++running_;
    }
    try {
      threads_[i] = std::thread([this, i, fd = std::move(pipes[i])]() mutable { read_into(i, std::move(fd)); });
    } catch (const std::system_error&) {
      // The lambda, and with it the pipe, is gone: the engine's writes there now fail.
      std::lock_guard guard(lock_);
      --running_;
    }
  }
}

OutputReaders::~OutputReaders() { stop_and_join(); }

void OutputReaders::read_into(int index, UniqueFd fd) {
  std::string bytes = drain_pipe(fd.get(), stop_fd_.get(), stop_, limit_, &overflow_);
  fd.reset();
  std::lock_guard guard(lock_);
  texts_[index] = std::move(bytes);
  --running_;
  changed_.notify_all();
}

void OutputReaders::finish_within(std::chrono::milliseconds limit) {
  {
    std::unique_lock guard(lock_);
    changed_.wait_for(guard, limit, [this] { return running_ == 0; });
  }
  stop_and_join();
}

void OutputReaders::stop_and_join() {
  stop_.store(true);
  if (stop_fd_) {
    // The eventfd is not read back, so one write stays visible to both readers.
    const std::uint64_t one = 1;
    [[maybe_unused]] const ssize_t n = ::write(stop_fd_.get(), &one, sizeof one);
  }
  for (std::thread& t : threads_) {
    if (t.joinable()) t.join();
  }
}

}  // namespace tavrin::engine
