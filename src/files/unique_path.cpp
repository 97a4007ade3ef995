/*
 * Finds a free name by testing candidates on disk: the plain name first, then numbered ones until
 * one is not taken. It only looks and creates nothing, so the answer holds just for the moment of
 * the check.
 */
#include "files/unique_path.h"

#include <sys/stat.h>

#include <filesystem>

#include "files/path_names.h"
#include "base/utf8.h"

namespace tavrin::files {

namespace {

// An entry of any kind, a dangling link included, takes the name.
bool taken(const std::filesystem::path& path) {
  struct stat st {};
  return ::lstat(path.c_str(), &st) == 0;
}

}  // namespace

std::filesystem::path unique_path_in(const std::filesystem::path& dir, std::string_view name) {
  std::filesystem::path plain = dir / std::filesystem::path(name);
  if (!taken(plain)) return plain;

  std::string_view stem = name;
  std::string extension;
  if (const auto last = last_component(name)) {
    const NameParts parts = split_name(*last);
    stem = parts.stem;
    // The dot is kept even when the extension is empty, so a taken "a." becomes "a (1).", while a
    // taken "a.tar.gz" becomes "a.tar (1).gz".
    if (parts.extension) extension = "." + std::string(*parts.extension);
  }
  for (unsigned long n = 1;; ++n) {
    std::filesystem::path candidate = dir / (std::string(stem) + " (" + std::to_string(n) + ")" + extension);
    if (!taken(candidate)) return candidate;
  }
}

std::string make_unique_path(std::string_view dir, std::string_view name) {
  return base::decode_utf8_lossy(unique_path_in(std::filesystem::path(dir), name).native());
}

}  // namespace tavrin::files
