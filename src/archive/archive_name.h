#pragma once
// What an archive's file name says: the destination folder's base name and the format the
// name promises.
#include <optional>
#include <string>
#include <string_view>

namespace tavrin::archive {

enum class ArchiveFormat { Zip, SevenZip, Tar, TarGz, Gz };

// "zip", "7z", "tar", "tar.gz" or "gz": the name a result reports.
std::string_view format_name(ArchiveFormat format);

// The last component of `path` as valid UTF-8 (invalid bytes become U+FFFD); nullopt when
// the path ends in "..", is a root or holds only "." components. A trailing '/' is ignored.
std::optional<std::string> last_component_text(std::string_view path);

// The base name of the destination folder: the file name without the first of .tar.gz,
// .tar.bz2, .tar.xz, .tgz, .zip, .7z, .tar, .gz that it ends with (any letter case) and is
// longer than, else without its last extension; "archive" when the path has no file name.
std::string archive_base_name(std::string_view path);

// What the file name alone decides.
enum class NameVerdict { Zip, SevenZip, Tar, TarGz, GzipProbe, Content };
NameVerdict format_by_name(std::string_view path);

}  // namespace tavrin::archive
