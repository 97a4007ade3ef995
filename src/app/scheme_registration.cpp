#include "app/scheme_registration.h"

#include <system_error>

#include "app/desktop_entry.h"
#include "app/mime_apps.h"
#include "base/paths.h"
#include "base/atomic_file.h"

namespace tavrin::app {

namespace fs = std::filesystem;

namespace {

// A dotfile kept as a link into another folder stays a link: the edit goes to its target.
fs::path through_link(const fs::path& path) {
  std::error_code ec;
  if (!fs::is_symlink(fs::symlink_status(path, ec))) return path;
  const fs::path target = fs::canonical(path, ec);
  return ec ? path : target;
}

// Reads `path`, a missing file reading as empty.
std::optional<std::string> read_or_empty(const fs::path& path, std::string& out) {
  out.clear();
  std::error_code ec;
  if (!fs::exists(path, ec) && !ec) return std::nullopt;
  std::string error;
  if (!base::read_whole_file(path, out, &error)) return "cannot read " + path.string() + ": " + error;
  return std::nullopt;
}

std::optional<std::string> write_if_changed(const fs::path& path, const std::string& bytes) {
  std::string current;
  std::error_code ec;
  if (fs::exists(path, ec) && base::read_whole_file(path, current) && current == bytes) return std::nullopt;
  fs::create_directories(path.parent_path(), ec);
  if (ec) return "cannot create " + path.parent_path().string() + ": " + ec.message();
  std::string error;
  // Other programs of the desktop read these files: not private like the data files.
  if (!base::write_file_atomically(path, bytes, &error, base::kSharedFileMode)) return "cannot write " + path.string() + ": " + error;
  return std::nullopt;
}

}  // namespace

std::optional<std::string> current_registration_paths(SchemeRegistrationPaths& out) {
  const auto data_home = base::local_data_home();
  const auto config = base::config_home();
  if (!data_home || !config) return "HOME is not an absolute path";
  std::error_code ec;
  const fs::path executable = fs::read_symlink("/proc/self/exe", ec);
  if (ec) return "cannot find the executable: " + ec.message();
  out = {*data_home / "applications", *config, executable};
  return std::nullopt;
}

std::optional<std::string> register_scheme_handler(const SchemeRegistrationPaths& paths) {
  if (auto error = write_if_changed(paths.applications_dir / kSchemeHandlerDesktopId,
                                    scheme_handler_desktop_entry(paths.executable.string()))) {
    return error;
  }
  const fs::path list = through_link(paths.config_dir / "mimeapps.list");
  std::string text;
  if (auto error = read_or_empty(list, text)) return error;
  return write_if_changed(list, with_default_application(text, "x-scheme-handler/tavrin", kSchemeHandlerDesktopId));
}

std::optional<std::string> register_url_scheme() {
  SchemeRegistrationPaths paths;
  if (auto error = current_registration_paths(paths)) return error;
  return register_scheme_handler(paths);
}

}  // namespace tavrin::app
