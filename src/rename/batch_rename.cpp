#include "rename/batch_rename.h"

#include <dirent.h>
#include <sys/stat.h>

#include <cerrno>
#include <memory>
#include <unordered_map>

#include "base/atomic_file.h"
#include "rename/name_rules.h"
#include "rename/no_replace_rename.h"
#include "rename/rename_keys.h"
#include "rename/rename_messages.h"

namespace tavrin::rename {

namespace {

// stat(2) (links followed) or lstat(2). A path holding a NUL names nothing: the C call would
// cut it short and look at another file.
bool status_of(const std::string& path, struct stat& st, bool follow_links) {
  if (path.find('\0') != std::string::npos) return false;
  return (follow_links ? ::stat(path.c_str(), &st) : ::lstat(path.c_str(), &st)) == 0;
}

bool names_a_folder(const std::string& path) {
  struct stat st {};
  return status_of(path, st, true) && S_ISDIR(st.st_mode);
}

// Whether the folder holds an entry of exactly this name, letter case included.
bool folder_lists(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  const std::string folder = slash == std::string::npos ? "." : slash == 0 ? "/" : path.substr(0, slash);
  const std::string_view name = last_component(path);
  const std::unique_ptr<DIR, int (*)(DIR*)> dir(::opendir(folder.c_str()), ::closedir);
  if (!dir) return false;
  while (const dirent* entry = ::readdir(dir.get())) {
    if (name == entry->d_name) return true;
  }
  return false;
}

struct Keyed {
  const bridge::RenamePair& pair;
  std::string target;
  std::string from_key;
  std::string target_key;
};

using Counts = std::unordered_map<std::string, int>;

int count_of(const Counts& counts, const std::string& key) {
  const auto it = counts.find(key);
  return it == counts.end() ? 0 : it->second;
}

// The reason the pair stays as it is, or nullopt once the file has its new name.
std::optional<std::string> apply(const Keyed& one, const Counts& sources, const Counts& targets) {
  const std::string& from = one.pair.from;
  const std::string& to = one.pair.to;
  if (auto broken = base::error_of(check_naming_rules(to))) return broken;
  struct stat source {};
  if (!status_of(from, source, true) || !S_ISREG(source.st_mode)) return messages::source_missing();
  if (one.target == from) return std::nullopt;
  if (count_of(sources, one.from_key) > 1) return messages::source_twice();
  if (count_of(targets, one.target_key) > 1) return messages::target_twice();
  if (one.target_key != one.from_key && count_of(sources, one.target_key) > 0) return messages::target_is_a_source();

  // A target that differs only in letter case is the source itself on a case-insensitive file
  // system, but may be another file on a case-sensitive one: only the same entry goes on.
  bool same_file = false;
  struct stat existing {};
  if (status_of(one.target, existing, false)) {
    struct stat self {};
    same_file = lower_key(last_component(one.target)) == lower_key(last_component(from)) &&
                status_of(from, self, false) && self.st_dev == existing.st_dev && self.st_ino == existing.st_ino;
    // A second name of the same file (a hard link) is an entry of its own: rename(2) onto it
    // does nothing and reports success.
    if (same_file && self.st_nlink > 1 && folder_lists(one.target)) same_file = false;
    if (!same_file) return names_a_folder(one.target) ? messages::folder_exists() : messages::file_exists();
  }
  // Linux takes control characters in names where other systems refuse them.
  if (has_control_character(to)) return messages::rename_failed(base::system_error_text(EINVAL));
  const int err = same_file ? rename_plain(from, one.target) : rename_no_replace(from, one.target);
  if (err != 0) return messages::rename_failed(base::system_error_text(err));
  return std::nullopt;
}

}  // namespace

std::vector<RenameResult> rename_files(const std::vector<bridge::RenamePair>& pairs) {
  std::vector<Keyed> keyed;
  keyed.reserve(pairs.size());
  Counts sources, targets;
  for (const bridge::RenamePair& pair : pairs) {
    std::string target = target_path(pair.from, pair.to);
    std::string target_key = lower_key(target);
    Keyed& one = keyed.emplace_back(Keyed{pair, std::move(target), lower_key(pair.from), std::move(target_key)});
    ++sources[one.from_key];
    ++targets[one.target_key];
  }
  std::vector<RenameResult> results;
  results.reserve(pairs.size());
  for (const Keyed& one : keyed) {
    results.push_back({one.pair.from, one.pair.to, apply(one, sources, targets)});
  }
  return results;
}

}  // namespace tavrin::rename
