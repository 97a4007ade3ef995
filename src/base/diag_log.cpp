#include "base/diag_log.h"

#include <fcntl.h>
#include <unistd.h>

#include <string>

#include "base/paths.h"

namespace tavrin::base {

void diag_log(std::string_view message) {
  const std::filesystem::path file = data_dir() / "diag.log";
  const int fd = ::open(file.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0644);
  if (fd < 0) return;
  std::string line(message);
  line += '\n';
  // One write per line, so lines written by two threads at once do not interleave.
  [[maybe_unused]] const ssize_t n = ::write(fd, line.data(), line.size());
  ::close(fd);
}

}  // namespace tavrin::base
