#include "base/paths.h"

#include <system_error>

namespace tavrin::base {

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
    if (!ec && fs::is_directory(folder, ec)) return folder;
  }
  return user_temp_dir() / "tavrin-toolbox";
}

fs::path data_dir() { return data_dir_for(executable_dir()); }

fs::path runtime_dir() {
  if (const char* xdg = std::getenv("XDG_RUNTIME_DIR"); xdg && *xdg == '/') return fs::path(xdg);
  return user_temp_dir();
}

std::optional<fs::path> local_data_home() {
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg == '/') return fs::path(xdg);
  if (const char* home = std::getenv("HOME"); home && *home == '/') {
    return fs::path(home) / ".local" / "share";
  }
  return std::nullopt;
}

std::optional<fs::path> config_home() {
  if (const char* xdg = std::getenv("XDG_CONFIG_HOME"); xdg && *xdg == '/') return fs::path(xdg);
  if (const char* home = std::getenv("HOME"); home && *home == '/') return fs::path(home) / ".config";
  return std::nullopt;
}

}  // namespace tavrin::base
