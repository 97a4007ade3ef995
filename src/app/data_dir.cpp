/*
 * Chooses where the program keeps its data and appends diagnostic lines there. The folder beside
 * the executable wins if it can be created or already exists; otherwise the temporary folder is
 * used. Each log call repeats this choice, so a line follows the folder that is usable at that
 * moment.
 */
#include "app/data_dir.h"

#include <fcntl.h>
#include <unistd.h>

#include <string>
#include <system_error>

#include "app/user_temp_dir.h"

namespace tavrin::app {

namespace fs = std::filesystem;

fs::path executable_dir() {
  std::error_code ec;
  const fs::path exe = fs::read_symlink("/proc/self/exe", ec);
  if (ec || !exe.has_parent_path()) return {};
  return exe.parent_path();
}

fs::path data_dir_for(const fs::path& exe_dir) {
  if (!exe_dir.empty()) {
    const fs::path folder = exe_dir / "tavrin-data";
    std::error_code ec;
    fs::create_directories(folder, ec);
    // An existing folder is no error for create_directories, so later calls get here as well.
    if (!ec && fs::is_directory(folder, ec)) return folder;
  }
  return user_temp_dir() / "tavrin-toolbox";
}

fs::path data_dir() { return data_dir_for(executable_dir()); }

void diag_log(std::string_view message) {
  const fs::path file = data_dir() / "diag.log";
  // If the fallback folder does not exist yet, the open fails and the message is dropped.
  const int fd = ::open(file.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0644);
  if (fd < 0) return;
  std::string line(message);
  line += '\n';
  // One write per line, so lines written by two threads at once do not interleave.
  [[maybe_unused]] const ssize_t n = ::write(fd, line.data(), line.size());
  ::close(fd);
}

}  // namespace tavrin::app
