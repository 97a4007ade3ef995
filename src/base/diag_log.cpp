#include "base/diag_log.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <mutex>
#include <string>

#include "base/paths.h"

namespace tavrin::base {

namespace {

// `diag_log_lock`: held for one whole append, size check and rotation included. Two threads
// that both saw a full log would otherwise both rename, and the second rename would put the
// fresh log over diag.log.1, losing the older lines.
std::mutex diag_log_lock;

}  // namespace

std::string log_escaped(std::string_view outside) {
  std::string out;
  out.reserve(outside.size());
  for (const char c : outside) {
    const auto byte = static_cast<unsigned char>(c);
    switch (c) {
      case '\\': out += "\\\\"; break;
      case '\n': out += "\\n"; break;
      case '\r': out += "\\r"; break;
      case '\t': out += "\\t"; break;
      default:
        if (byte < 0x20 || byte == 0x7F) {
          char hex[5];
          std::snprintf(hex, sizeof hex, "\\x%02X", byte);
          out += hex;
        } else {
          out += c;
        }
    }
  }
  return out;
}

void append_diag_line(const std::filesystem::path& file, std::string_view message, std::uint64_t limit) {
  std::string line(message);
  line += '\n';
  const std::lock_guard lock(diag_log_lock);
  struct stat st {};
  if (::stat(file.c_str(), &st) == 0 && S_ISREG(st.st_mode) && static_cast<std::uint64_t>(st.st_size) >= limit) {
    std::filesystem::path older = file;
    older += ".1";
    std::rename(file.c_str(), older.c_str());
  }
  // Our own file only: not through a link, and not blocking on something else in its place.
  const int fd =
      ::open(file.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, 0600);
  if (fd < 0) return;
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    ::close(fd);
    return;
  }
  // A log written by an earlier version may still be readable by others.
  if ((st.st_mode & 077) != 0) ::fchmod(fd, 0600);
  // One write per line, so lines written by two threads at once do not interleave.
  [[maybe_unused]] const ssize_t n = ::write(fd, line.data(), line.size());
  ::close(fd);
}

void diag_log(std::string_view message) { append_diag_line(data_dir() / "diag.log", message); }

}  // namespace tavrin::base
