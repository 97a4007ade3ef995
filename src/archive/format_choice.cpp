/*
 * Decides which format an archive has. The verdict on the name comes first, and the file is opened
 * only when the name asks for a gzip probe or settles nothing. In the latter case the first bytes
 * are compared with known signatures, and gzip content is unpacked a little to tell a packed tar
 * from a single packed file.
 */
#include "archive/format_choice.h"

#include <fcntl.h>

#include <cstring>

#include "archive/archive_texts.h"
#include "archive/byte_source.h"
#include "archive/gzip_decoder.h"
#include "base/unique_fd.h"

namespace tavrin::archive {

namespace {

constexpr std::size_t kSniffSize = 512;

bool has_ustar_magic(const char* bytes, std::size_t size) {
  // 257 + 5 = 262, so a shorter start is refused before bytes that were never filled in are
  // compared.
  return size >= 262 && std::memcmp(bytes + 257, "ustar", 5) == 0;
}

}  // namespace

base::Result<bool> probe_gzip_tar(const std::filesystem::path& archive) {
  base::UniqueFd fd(::open(archive.c_str(), O_RDONLY | O_CLOEXEC));
  if (!fd.valid()) return base::Failure{texts::path_error(archive.string(), errno)};
  FileSource file(fd.get());
  GzipDecoder decoder(file);
  char start[kSniffSize];
  std::size_t size = 0;
  while (size < kSniffSize) {
    const ReadResult got = decoder.read(start + size, kSniffSize - size);
    // A failed decoder read reports no bytes, so damage within the first 512 decompressed bytes
    // leaves size at 0. The answer is then false, which choose_format turns into Gz.
    if (got.failed() || got.count == 0) break;
    size += got.count;
  }
  return has_ustar_magic(start, size);
}

base::Result<ArchiveFormat> choose_format(const std::filesystem::path& archive) {
  auto gzip_by_content = [&]() -> base::Result<ArchiveFormat> {
    auto probe = probe_gzip_tar(archive);
    if (auto* problem = std::get_if<base::Failure>(&probe)) return *problem;
    return std::get<bool>(probe) ? ArchiveFormat::TarGz : ArchiveFormat::Gz;
  };
  switch (format_by_name(archive.string())) {
    case NameVerdict::Zip: return ArchiveFormat::Zip;
    case NameVerdict::SevenZip: return ArchiveFormat::SevenZip;
    case NameVerdict::Tar: return ArchiveFormat::Tar;
    case NameVerdict::TarGz: return ArchiveFormat::TarGz;
    case NameVerdict::GzipProbe: return gzip_by_content();
    case NameVerdict::Content: break;
  }

  base::UniqueFd fd(::open(archive.c_str(), O_RDONLY | O_CLOEXEC));
  if (!fd.valid()) return base::Failure{texts::path_error(archive.string(), errno)};
  FileSource file(fd.get());
  char start[kSniffSize];
  std::size_t n = 0;
  while (n < kSniffSize) {
    const ReadResult got = file.read(start + n, kSniffSize - n);
    if (got.failed()) return base::Failure{texts::path_error(archive.string(), *got.error)};
    if (got.count == 0) break;
    n += got.count;
  }
  // The second signature is the end record, with which a zip without entries starts.
  if (n >= 4 && (std::memcmp(start, "PK\x03\x04", 4) == 0 || std::memcmp(start, "PK\x05\x06", 4) == 0)) {
    return ArchiveFormat::Zip;
  }
  if (n >= 6 && std::memcmp(start, "7z\xBC\xAF\x27\x1C", 6) == 0) return ArchiveFormat::SevenZip;
  if (n >= 2 && std::memcmp(start, "\x1F\x8B", 2) == 0) return gzip_by_content();
  if (has_ustar_magic(start, n)) return ArchiveFormat::Tar;
  return base::Failure{texts::not_an_archive()};
}

}  // namespace tavrin::archive
