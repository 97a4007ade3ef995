#pragma once
// Helpers of the archive tests: fixtures made by the generator script, and the extracted
// tree read back as relative path -> contents.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>
#include <variant>
#include <vector>

#include "archive/archive_extract.h"
#include "support/temp_dir.h"

namespace tavrin::testing {

// Makes the named archives (see make_archives.py --list) in `dir`.
inline void make_archives(const std::filesystem::path& dir, const std::vector<std::string>& names) {
  std::string command = std::string("python3 '") + TAVRIN_ARCHIVE_FIXTURES + "' '" + dir.string() + "'";
  for (const std::string& name : names) command += " '" + name + "'";
  ASSERT_EQ(std::system(command.c_str()), 0) << command;
}

// Every file and folder under `root`: files map to their contents, folders (with a
// trailing '/') to "". Links map to "<link>".
inline std::map<std::string, std::string> read_tree(const std::filesystem::path& root) {
  std::map<std::string, std::string> tree;
  for (auto it = std::filesystem::recursive_directory_iterator(root);
       it != std::filesystem::recursive_directory_iterator(); ++it) {
    const std::string relative = std::filesystem::relative(it->path(), root).string();
    if (it->is_symlink()) {
      tree[relative] = "<link>";
    } else if (it->is_directory()) {
      tree[relative + "/"] = "";
    } else {
      tree[relative] = read_file(it->path());
    }
  }
  return tree;
}

inline std::vector<std::string> folder_names(const std::filesystem::path& dir) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(dir)) {
    names.push_back(entry.path().filename().string());
  }
  std::sort(names.begin(), names.end());
  return names;
}

inline archive::ExtractResult extract_ok(const std::filesystem::path& path,
                                         const archive::ExtractLimits& limits = {}) {
  auto outcome = archive::extract_archive(path, limits);
  if (auto* failure = std::get_if<base::Failure>(&outcome)) {
    ADD_FAILURE() << path << " failed: " << failure->message;
    return {};
  }
  return std::get<archive::ExtractResult>(std::move(outcome));
}

inline std::string extract_error(const std::filesystem::path& path,
                                 const archive::ExtractLimits& limits = {}) {
  auto outcome = archive::extract_archive(path, limits);
  if (auto* failure = std::get_if<base::Failure>(&outcome)) return failure->message;
  ADD_FAILURE() << path << " was extracted but should have failed";
  return {};
}

// The mode bits a new file or folder gets here: 0666 or 0777 less the umask.
inline mode_t created_mode(mode_t requested) {
  const mode_t mask = ::umask(0);
  ::umask(mask);
  return requested & ~mask;
}

}  // namespace tavrin::testing
