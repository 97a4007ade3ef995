/*
 * Runs one extraction from path to result. extract_archive checks the file, settles its format,
 * creates the destination folder and hands both to run_extractor, which picks the reader for that
 * format. The readers share an ExtractContext, through which they reach the folder, the limits and
 * the counters that later fill the result. An error is passed back as a text, and an empty one
 * means success.
 */
#include "archive/archive_extract.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <cerrno>
#include <string>

#include "archive/archive_name.h"
#include "archive/archive_texts.h"
#include "archive/destination.h"
#include "archive/extractors.h"
#include "archive/format_choice.h"
#include "archive/gzip_decoder.h"
#include "archive/read_ahead.h"
#include "base/utf8.h"

namespace tavrin::archive {

namespace {

ExtractError run_extractor(ArchiveFormat format, const std::filesystem::path& archive,
                           ExtractContext& context) {
  switch (format) {
    case ArchiveFormat::Zip: return extract_zip(archive, context);
    case ArchiveFormat::SevenZip: return extract_7z(archive, context);
    case ArchiveFormat::Gz: return extract_gz(archive, context);
    case ArchiveFormat::Tar:
    case ArchiveFormat::TarGz: {
      // Each stage reads from the one declared before it: descriptor, file, decoder, read-ahead.
      // Destruction runs in reverse, so no stage outlives its source. A plain tar skips the last
      // two.
      UniqueFd fd(::open(archive.c_str(), O_RDONLY | O_CLOEXEC));
      if (!fd.valid()) return texts::path_error(archive.string(), errno);
      FileSource file(fd.get());
      if (format == ArchiveFormat::Tar) return extract_tar(file, context);
      GzipDecoder decoder(file);
      ReadAhead ahead(decoder);
      return extract_tar(ahead, context);
    }
  }
  return std::nullopt;
}

}  // namespace

std::variant<ExtractResult, std::string> extract_archive(const std::filesystem::path& archive,
                                                         const ExtractLimits& limits) {
  // The system calls would end the path at U+0000 and open another file.
  if (archive.native().find('\0') != std::string::npos) return texts::path_error(archive.string(), EINVAL);
  // stat follows links, so a link to a regular file is accepted, while folders, pipes and devices
  // are refused before anything opens them.
  struct stat info {};
  if (::stat(archive.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) return texts::not_a_file();

  // The format is settled before the destination is created, so a file of an unsupported kind
  // leaves no empty folder behind.
  auto chosen = choose_format(archive);
  if (auto* problem = std::get_if<std::string>(&chosen)) return std::move(*problem);
  const ArchiveFormat format = std::get<ArchiveFormat>(chosen);

  std::filesystem::path parent = archive.parent_path();
  // A bare name such as "a.zip" has an empty parent path, which stands for the current folder.
  if (parent.empty()) parent = ".";
  auto created = Destination::create(parent, archive_base_name(archive.string()));
  if (auto* problem = std::get_if<std::string>(&created)) return std::move(*problem);
  Destination& destination = *std::get<std::unique_ptr<Destination>>(created);

  ExtractStats stats;
  ExtractContext context{destination, stats, limits};
  if (ExtractError problem = run_extractor(format, archive, context)) {
    // Files extracted before the error go too, so a failure leaves no partial result.
    destination.remove();
    return std::move(*problem);
  }
  ExtractResult result;
  // JSON text must be valid UTF-8, but a Linux path may hold any bytes. For such a path this text
  // is altered and may not lead back to the folder.
  result.dir = base::decode_utf8_lossy(destination.path().string());
  result.format = std::string(format_name(format));
  result.files = stats.files;
  result.dirs = stats.dirs;
  result.bytes = stats.bytes;
  result.skipped = std::move(stats.skipped);
  return result;
}

nlohmann::ordered_json to_json(const ExtractResult& result) {
  return nlohmann::ordered_json{{"dir", result.dir},     {"format", result.format},
                                {"files", result.files}, {"dirs", result.dirs},
                                {"bytes", result.bytes}, {"skipped", result.skipped}};
}

}  // namespace tavrin::archive
