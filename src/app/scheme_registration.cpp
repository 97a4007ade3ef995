/*
 * Makes the running executable the handler of the URL scheme by writing two files. The paths are
 * worked out first, then the desktop entry is written, and last the defaults list is read, edited
 * in memory and written back. Each step returns its failure at once, so the later ones do not run.
 */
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
  // symlink_status looks at the link itself, where status would follow it. A link whose target
  // cannot be resolved falls back to its own path.
  std::error_code ec;
  if (!fs::is_symlink(fs::symlink_status(path, ec))) return path;
  const fs::path target = fs::canonical(path, ec);
  return ec ? path : target;
}

// Reads `path`, a missing file reading as empty.
base::Result<std::string> read_or_empty(const fs::path& path) {
  std::error_code ec;
  // Only a certain absence reads as empty. If the check itself fails, the read goes ahead and can
  // report an error; taking that case as empty would let the caller replace the user's list with a
  // single entry.
  if (!fs::exists(path, ec) && !ec) return std::string();
  auto text = base::read_whole_file(path);
  if (const auto error = base::error_of(text)) return base::Failure{"cannot read " + path.string() + ": " + *error};
  return text;
}

base::Result<base::Done> write_if_changed(const fs::path& path, const std::string& bytes) {
  std::error_code ec;
  // A failed read holds a Failure and so never equals the bytes: the write is then attempted.
  if (fs::exists(path, ec) && base::read_whole_file(path) == base::Result<std::string>(bytes)) return base::Done{};
  // Folders that already exist are no error here.
  fs::create_directories(path.parent_path(), ec);
  if (ec) return base::Failure{"cannot create " + path.parent_path().string() + ": " + ec.message()};
  // Other programs of the desktop read these files: not private like the data files.
  if (const auto error = base::error_of(base::write_file_atomically(path, bytes, base::kSharedFileMode))) {
    return base::Failure{"cannot write " + path.string() + ": " + *error};
  }
  return base::Done{};
}

}  // namespace

base::Result<SchemeRegistrationPaths> current_registration_paths() {
  const auto data_home = base::local_data_home();
  const auto config = base::config_home();
  if (!data_home || !config) return base::Failure{"HOME is not an absolute path"};
  std::error_code ec;
  // On Linux this link names the running binary, whatever argv[0] or the working directory says.
  const fs::path executable = fs::read_symlink("/proc/self/exe", ec);
  if (ec) return base::Failure{"cannot find the executable: " + ec.message()};
  return SchemeRegistrationPaths{*data_home / "applications", *config, executable};
}

base::Result<base::Done> register_scheme_handler(const SchemeRegistrationPaths& paths) {
  // The entry comes first, so this call does not make a desktop id the default before its file is
  // in place.
  auto entry = write_if_changed(paths.applications_dir / kSchemeHandlerDesktopId,
                                scheme_handler_desktop_entry(paths.executable.string()));
  if (base::failed(entry)) return entry;
  // Resolved before reading, so that the read and the write use the same file.
  const fs::path list = through_link(paths.config_dir / "mimeapps.list");
  auto text = read_or_empty(list);
  if (auto* failure = std::get_if<base::Failure>(&text)) return std::move(*failure);
  return write_if_changed(list, with_default_application(std::get<std::string>(text), "x-scheme-handler/tavrin",
                                                         kSchemeHandlerDesktopId));
}

base::Result<base::Done> register_url_scheme() {
  auto paths = current_registration_paths();
  if (auto* failure = std::get_if<base::Failure>(&paths)) return std::move(*failure);
  return register_scheme_handler(std::get<SchemeRegistrationPaths>(paths));
}

}  // namespace tavrin::app
