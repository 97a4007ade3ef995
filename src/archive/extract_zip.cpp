/*
 * Walks the entries of a zip archive in order and writes its files and folders below the
 * destination. The archive is read at random positions through one descriptor that stays open for
 * the whole loop. An entry that cannot be opened, has an unsafe path or is a symlink is noted as a
 * skip and the loop goes on. A failure to step to the next entry, a limit or a destination failure
 * ends the extraction.
 */
#include <fcntl.h>
#include <sys/stat.h>

#include "archive/archive_texts.h"
#include "archive/entry_path.h"
#include "archive/extractors.h"
#include "archive/zip_names.h"
#include "archive/zip_reader.h"

namespace tavrin::archive {

ExtractError extract_zip(const std::filesystem::path& archive_path, ExtractContext& context) {
  base::UniqueFd fd(::open(archive_path.c_str(), O_RDONLY | O_CLOEXEC));
  struct stat info {};
  if (!fd.valid() || ::fstat(fd.get(), &info) != 0) return texts::path_error(archive_path.string(), errno);
  FileRandomSource source(fd.get(), static_cast<std::uint64_t>(info.st_size));

  auto opened = ZipArchive::open(source);
  if (auto* problem = std::get_if<base::Failure>(&opened)) return texts::zip_open_failed(problem->message);
  ZipArchive& zip = *std::get<std::unique_ptr<ZipArchive>>(opened);
  ZipNameDecoder names;
  ExtractStats& stats = context.stats;
  Destination& destination = context.destination;

  for (std::uint64_t i = 0; i < zip.entry_count(); ++i) {
    auto next = zip.next_entry();
    if (auto* problem = std::get_if<base::Failure>(&next)) return texts::zip_open_failed(problem->message);
    const ZipEntry& entry = std::get<ZipEntry>(next);

    if (++stats.entries > context.limits.max_entries) return texts::too_many_entries();
    // Opened before the name is decoded, so a refused entry is listed by its zero-based position:
    // the third one appears as "#2".
    auto data = zip.open_entry(entry);
    if (auto* refusal = std::get_if<base::Failure>(&data)) {
      push_skipped(stats, "#" + std::to_string(i), refusal->message);
      continue;
    }
    const std::string name = names.decode(entry.raw_name);
    // An entry whose decoded name is empty leaves no skip text, though it has already counted
    // towards the entry limit.
    if (name.empty()) continue;
    const std::optional<std::string> relative = safe_entry_path(name);
    if (!relative) {
      push_skipped(stats, name, texts::unsafe_path());
      continue;
    }
    if (entry.is_folder()) {
      if (const int error = destination.make_dirs(*relative)) {
        return texts::path_error(destination.display(*relative), error);
      }
      ++stats.dirs;
      continue;
    }
    if (entry.is_unix_symlink()) {
      push_skipped(stats, name, texts::symlink());
      continue;
    }
    if (const int error = destination.make_parent_dirs(*relative)) {
      const std::size_t slash = relative->rfind('/');
      return texts::path_error(destination.display(relative->substr(0, slash)), error);
    }
    const int out = destination.create_file(*relative);
    if (out < 0) return texts::path_error(destination.display(*relative), -out);
    if (auto problem = copy_entry(*std::get<std::unique_ptr<ZipEntryData>>(data), base::UniqueFd(out), context)) {
      return problem;
    }
  }
  return std::nullopt;
}

}  // namespace tavrin::archive
