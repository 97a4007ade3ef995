/*
 * Writes the entries of a tar stream below the destination in one pass, in stream order. Each turn
 * of the loop takes the next entry from the reader, checks its name, then makes a folder, copies a
 * file or records a skip. Bad names and unsupported types are skipped, while read, write and limit
 * failures end the extraction.
 */
#include "archive/archive_texts.h"
#include "archive/entry_path.h"
#include "archive/extractors.h"
#include "archive/tar_reader.h"
#include "base/utf8.h"

namespace tavrin::archive {

namespace {

// The current entry's data as a byte source for the copy loop.
class TarEntryData final : public ByteSource {
 public:
  explicit TarEntryData(TarReader& reader) : reader_(reader) {}
  ReadResult read(char* buffer, std::size_t size) override { return reader_.read_data(buffer, size); }

 private:
  TarReader& reader_;
};

}  // namespace

ExtractError extract_tar(ByteSource& stream, ExtractContext& context) {
  TarReader reader(stream);
  ExtractStats& stats = context.stats;
  Destination& destination = context.destination;
  while (true) {
    TarStep step = reader.next();
    if (step.kind == TarStep::Kind::End) return std::nullopt;
    // The end of the stream is tested first and is not counted. With a limit of 3 the third entry
    // passes and the fourth makes the count 4, which stops.
    if (++stats.entries > context.limits.max_entries) return texts::too_many_entries();
    if (step.kind == TarStep::Kind::Failed) return texts::tar_read_failed(step.error);

    // A name that is not UTF-8 cannot be given as text and counts as empty.
    const std::string name = base::is_valid_utf8(step.entry.path) ? step.entry.path : std::string();
    const std::optional<std::string> relative = safe_entry_path(name);
    if (!relative) {
      push_skipped(stats, name, texts::unsafe_path());
      continue;
    }
    switch (step.entry.type) {
      case '0':
      case '\0':
      case '7': {
        if (const int error = destination.make_parent_dirs(*relative)) {
          const std::size_t slash = relative->rfind('/');
          // A name without a slash gives npos here, and substr then answers the whole name.
          return texts::path_error(destination.display(relative->substr(0, slash)), error);
        }
        const int out = destination.create_file(*relative);
        if (out < 0) return texts::path_error(destination.display(*relative), -out);
        TarEntryData data(reader);
        if (auto problem = copy_entry(data, base::UniqueFd(out), context)) return problem;
        break;
      }
      case '5':
        if (const int error = destination.make_dirs(*relative)) {
          return texts::path_error(destination.display(*relative), error);
        }
        ++stats.dirs;
        break;
      default:
        push_skipped(stats, name, texts::symlink_or_device());
        break;
    }
  }
}

}  // namespace tavrin::archive
