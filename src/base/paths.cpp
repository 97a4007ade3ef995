/*
 * Finds the program's folders from the executable's location, the environment and the host name,
 * and creates those it must own. The data folder falls back from beside the executable to the
 * temporary folder; the runtime folder falls back from XDG_RUNTIME_DIR to a per-host folder in the
 * cache. Selection in runtime_dir_for touches no files, and runtime_dir then claims the fallback
 * it chose. XDG and HOME values read here count only when absolute.
 */
#include "base/paths.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <system_error>

#include "base/atomic_file.h"

namespace tavrin::base {

namespace fs = std::filesystem;

fs::path executable_dir() {
  std::error_code ec;
  const fs::path exe = fs::read_symlink("/proc/self/exe", ec);
  if (ec || !exe.has_parent_path()) return {};
  return exe.parent_path();
}

bool create_private_folder(const fs::path& folder) {
  std::error_code ec;
  if (fs::is_directory(folder, ec)) return true;
  if (folder.has_parent_path()) fs::create_directories(folder.parent_path(), ec);
  // Only the last level gets 0700 here. EEXIST is no failure, as another process may have made the
  // folder since the check above; a plain file in its place is caught by the next line.
  if (::mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST) return false;
  return fs::is_directory(folder, ec);
}

Result<Done> make_folder_private(const fs::path& folder) {
  struct stat st {};
  if (::stat(folder.c_str(), &st) != 0) return Failure{system_error_text(errno)};
  if (!S_ISDIR(st.st_mode)) return Failure{system_error_text(ENOTDIR)};
  if (st.st_uid != ::geteuid()) return Failure{"is owned by another user"};
  // The mask includes the set-id and sticky bits, so 02700 is also changed, while an exact 0700
  // skips the chmod.
  if ((st.st_mode & 07777) != 0700 && ::chmod(folder.c_str(), 0700) != 0) return Failure{system_error_text(errno)};
  return Done{};
}

fs::path data_dir_for(const fs::path& exe_dir) {
  if (!exe_dir.empty()) {
    const fs::path folder = exe_dir / "tavrin-data";
    if (create_private_folder(folder)) return folder;
  }
  return user_temp_dir() / "tavrin-toolbox";
}

fs::path data_dir() { return data_dir_for(executable_dir()); }

namespace {

// 32-bit FNV-1a: stable across builds and machines, unlike std::hash.
std::uint32_t fnv1a(std::string_view text) {
  std::uint32_t h = 2166136261u;
  for (const char c : text) {
    // Through unsigned char, since a negative char would extend its sign into the upper bits and
    // make the hash differ between platforms.
    h ^= static_cast<unsigned char>(c);
    h *= 16777619u;
  }
  return h;
}

// A host name as one safe folder-name part.
std::string host_part(std::string_view host) {
  std::string out;
  for (const char c : host) {
    const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' ||
                       c == '-' || c == '_';
    out += plain ? c : '_';
  }
  return out.empty() ? "localhost" : out;
}

bool fits_socket(const fs::path& folder, std::size_t entry_length) {
  // The 1 is the slash: with a 13-byte entry the folder may have 93 bytes, as 93 + 1 + 13 = 107.
  return folder.native().size() + 1 + entry_length <= kMaxSocketPath;
}

}  // namespace

Result<fs::path> runtime_dir_for(const char* xdg, const std::optional<fs::path>& cache, std::string_view host,
                                 std::size_t entry_length) {
  if (xdg && *xdg == '/') return fs::path(xdg);
  if (!cache) return Failure{"XDG_RUNTIME_DIR is not set and there is no home folder for the runtime folder"};
  const fs::path app = *cache / "tavrin-toolbox";
  const fs::path named = app / ("run-" + host_part(host));
  if (fits_socket(named, entry_length)) return named;
  char hashed[16];
  std::snprintf(hashed, sizeof hashed, "run-%08x", static_cast<unsigned>(fnv1a(host)));
  const fs::path short_name = app / hashed;
  if (fits_socket(short_name, entry_length)) return short_name;
  return Failure{"XDG_RUNTIME_DIR is not set and the runtime folder " + short_name.string() +
                 " is too long for a local socket"};
}

std::optional<fs::path> cache_home() {
  if (const char* xdg = std::getenv("XDG_CACHE_HOME"); xdg && *xdg == '/') return fs::path(xdg);
  if (const char* home = std::getenv("HOME"); home && *home == '/') return fs::path(home) / ".cache";
  return std::nullopt;
}

Result<fs::path> runtime_dir(std::size_t entry_length) {
  char host[256] = {};
  // An unknown host name becomes empty, which host_part turns into "localhost"; the spare last
  // byte keeps a cut-off name terminated.
  if (::gethostname(host, sizeof host - 1) != 0) host[0] = '\0';
  const char* xdg = std::getenv("XDG_RUNTIME_DIR");
  auto chosen = runtime_dir_for(xdg, cache_home(), host, entry_length);
  // An absolute XDG_RUNTIME_DIR is returned without being created, checked or changed; only the
  // fallback goes through the claim below.
  if (failed(chosen) || (xdg && *xdg == '/')) return chosen;
  const fs::path& folder = std::get<fs::path>(chosen);
  create_private_folder(folder.parent_path());
  if (auto refused = error_of(claim_private_folder(folder, ::geteuid()))) return Failure{folder.string() + " " + *refused};
  return chosen;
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
