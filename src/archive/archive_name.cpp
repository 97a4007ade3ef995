/*
 * Works on an archive's name alone, without opening the file: it derives the name for the
 * destination folder and a first verdict on the format. Both start from last_component_text, which
 * reduces a path to its last real component, and both compare in lower case so that "A.ZIP" counts
 * as a zip.
 */
#include "archive/archive_name.h"

#include <array>

#include "base/unicode.h"
#include "base/utf8.h"

namespace tavrin::archive {

std::string_view format_name(ArchiveFormat format) {
  switch (format) {
    case ArchiveFormat::Zip: return "zip";
    case ArchiveFormat::SevenZip: return "7z";
    case ArchiveFormat::Tar: return "tar";
    case ArchiveFormat::TarGz: return "tar.gz";
    case ArchiveFormat::Gz: return "gz";
  }
  return "";
}

// "a/b/./" loses its slash, then "/.", and gives "b". The paths "/", "." and "a/.." name nothing
// usable and give nullopt.
std::optional<std::string> last_component_text(std::string_view path) {
  while (path.size() > 1 && path.back() == '/') path.remove_suffix(1);
  // Trailing "." components do not count: "a/b/." names b.
  while (true) {
    if (path == ".") return std::nullopt;
    if (path.size() >= 2 && path.substr(path.size() - 2) == "/.") {
      path.remove_suffix(2);
      while (path.size() > 1 && path.back() == '/') path.remove_suffix(1);
      continue;
    }
    break;
  }
  const std::size_t slash = path.rfind('/');
  const std::string_view last = slash == std::string_view::npos ? path : path.substr(slash + 1);
  if (last.empty() || last == "..") return std::nullopt;
  return base::decode_utf8_lossy(last);
}

namespace {

bool ends_with(std::string_view text, std::string_view suffix) {
  return text.size() >= suffix.size() && text.substr(text.size() - suffix.size()) == suffix;
}

}  // namespace

std::string archive_base_name(std::string_view path) {
  const std::optional<std::string> name = last_component_text(path);
  if (!name) return "archive";
  const std::string lower = base::to_lower_full(*name);
  // Order matters: the compound endings come before ".gz" and the like. "Report.TAR.GZ" gives
  // "Report"; with ".gz" tried first it would give "Report.TAR".
  static constexpr std::array<std::string_view, 8> kSuffixes = {
      ".tar.gz", ".tar.bz2", ".tar.xz", ".tgz", ".zip", ".7z", ".tar", ".gz"};
  for (std::string_view suffix : kSuffixes) {
    // The suffixes are ASCII and only ASCII letters lower-case to them, so the original
    // name ends with as many bytes.
    if (lower.size() > suffix.size() && ends_with(lower, suffix) && name->size() > suffix.size()) {
      return name->substr(0, name->size() - suffix.size());
    }
  }
  const std::size_t dot = name->rfind('.');
  // A leading dot does not start an extension, so a file called just ".zip" keeps its whole name.
  // Other extensions are cut at the last dot: "data.gzip" gives "data".
  if (dot == std::string::npos || dot == 0) return *name;
  return name->substr(0, dot);
}

NameVerdict format_by_name(std::string_view path) {
  const std::string lower = base::to_lower_full(last_component_text(path).value_or(""));
  if (ends_with(lower, ".tar.gz") || ends_with(lower, ".tgz")) return NameVerdict::TarGz;
  const std::size_t dot = lower.rfind('.');
  // Without a dot the whole name serves as the extension, so a file called "zip" counts as a zip,
  // and one called "tgz" reaches the GzipProbe case although "x.tgz" was settled above. A path
  // with no usable name gives an empty text and ends at Content.
  const std::string_view ext =
      dot == std::string::npos ? std::string_view(lower) : std::string_view(lower).substr(dot + 1);
  if (ext == "zip") return NameVerdict::Zip;
  if (ext == "7z") return NameVerdict::SevenZip;
  if (ext == "tar") return NameVerdict::Tar;
  if (ext == "gz" || ext == "gzip" || ext == "tgz") return NameVerdict::GzipProbe;
  return NameVerdict::Content;
}

}  // namespace tavrin::archive
