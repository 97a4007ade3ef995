#include <fcntl.h>
#include <sys/stat.h>

#include <cstring>
#include <memory>

#include "archive/archive_library.h"
#include "archive/archive_texts.h"
#include "archive/entry_path.h"
#include "archive/extractors.h"
#include "archive/sevenz_names.h"
#include "archive/utf8_names_scope.h"
#include "base/utf8.h"

namespace tavrin::archive {

namespace {

struct ArchiveFree {
  const ArchiveLibrary* lib;
  void operator()(struct archive* a) const { lib->read_free(a); }
};
using ArchivePtr = std::unique_ptr<struct archive, ArchiveFree>;

std::string error_text(const ArchiveLibrary& lib, struct archive* a) {
  const char* text = lib.error_string(a);
  return text ? base::decode_utf8_lossy(text) : std::string("unknown error");
}

// The data of the current entry, in chunks of at most the size asked for. A symbolic link's
// target, which libarchive reads as the link itself, is delivered as the entry's data: links
// are written as plain files. A block that arrives with a warning (a wrong checksum) is
// delivered whole before the warning counts as the read failure, so what was read is kept.
class SevenZipData final : public ByteSource {
 public:
  SevenZipData(const ArchiveLibrary& lib, struct archive* a, std::string prefix)
      : lib_(lib), archive_(a), prefix_(std::move(prefix)) {}

  ReadResult read(char* buffer, std::size_t size) override {
    if (prefix_used_ < prefix_.size()) {
      const std::size_t n = std::min(size, prefix_.size() - prefix_used_);
      std::memcpy(buffer, prefix_.data() + prefix_used_, n);
      prefix_used_ += n;
      return ReadResult{n, std::nullopt};
    }
    if (!archive_) return ReadResult{};
    while (block_left_ == 0) {
      if (warning_) {
        std::string text = std::move(*warning_);
        warning_.reset();
        return ReadResult{0, std::move(text)};
      }
      if (ended_) return ReadResult{};
      const void* block = nullptr;
      std::size_t length = 0;
      la_int64_t offset = 0;
      const int rc = lib_.data_block(archive_, &block, &length, &offset);
      if (rc == ARCHIVE_EOF) {
        ended_ = true;
        return ReadResult{};
      }
      if (rc != ARCHIVE_OK && rc != ARCHIVE_WARN) {
        std::string text = error_text(lib_, archive_);
        if (rc == ARCHIVE_FATAL) fatal_ = text;
        ended_ = true;
        return ReadResult{0, std::move(text)};
      }
      if (rc == ARCHIVE_WARN) {
        warning_ = error_text(lib_, archive_);
        ended_ = true;
      }
      block_ = static_cast<const char*>(block);
      block_left_ = block ? length : 0;
    }
    const std::size_t n = std::min(size, block_left_);
    std::memcpy(buffer, block_, n);
    block_ += n;
    block_left_ -= n;
    return ReadResult{n, std::nullopt};
  }

  // Set when reading failed so that the reader cannot go on.
  const std::optional<std::string>& fatal() const { return fatal_; }

 private:
  const ArchiveLibrary& lib_;
  struct archive* archive_;
  std::string prefix_;
  std::size_t prefix_used_ = 0;
  const char* block_ = nullptr;  // the rest of the block libarchive handed out last
  std::size_t block_left_ = 0;
  std::optional<std::string> warning_;  // reported once the block is used up
  bool ended_ = false;
  std::optional<std::string> fatal_;
};

enum class Verdict { GoOn, Stop };

// One entry: unlike the other formats, a problem with one file skips that file and the walk
// goes on; only the entry limit and the total size stop it (through `stop`).
Verdict extract_entry(const std::string& name, bool is_folder, ByteSource& data,
                      ExtractContext& context, std::optional<std::string>& stop) {
  ExtractStats& stats = context.stats;
  if (++stats.entries > context.limits.max_entries) {
    stop = texts::too_many_entries();
    return Verdict::Stop;
  }
  const std::optional<std::string> relative = safe_entry_path(name);
  if (!relative) {
    push_skipped(stats, name, texts::unsafe_path());
    return Verdict::GoOn;
  }
  if (is_folder) {
    context.destination.make_dirs(*relative);  // a failure is ignored; still counted
    ++stats.dirs;
    return Verdict::GoOn;
  }
  if (context.destination.make_parent_dirs(*relative) != 0) {
    push_skipped(stats, name, texts::cannot_create_folder());
    return Verdict::GoOn;
  }
  const int out = context.destination.create_file(*relative);
  if (out < 0) {
    push_skipped(stats, name, texts::cannot_write());
    return Verdict::GoOn;
  }
  base::UniqueFd fd(out);
  while (true) {
    const ReadResult got = data.read(context.chunk.data(), context.chunk.size());
    if (got.failed()) {
      push_skipped(stats, name, texts::cannot_read());
      return Verdict::GoOn;
    }
    if (got.count == 0) break;
    stats.bytes = saturating_add(stats.bytes, got.count);
    if (stats.bytes > context.limits.max_total_bytes) {
      stop = texts::total_too_large();
      return Verdict::Stop;
    }
    const char* p = context.chunk.data();
    std::size_t left = got.count;
    while (left > 0) {
      const ssize_t n = ::write(fd.get(), p, left);
      if (n < 0 && errno == EINTR) continue;
      if (n < 0) {
        push_skipped(stats, name, texts::cannot_write());
        return Verdict::GoOn;
      }
      p += n;
      left -= static_cast<std::size_t>(n);
    }
  }
  if (fd.close() != 0) {
    push_skipped(stats, name, texts::cannot_write());
    return Verdict::GoOn;
  }
  ++stats.files;
  return Verdict::GoOn;
}

// Entries without data (folders and empty files), handled after those with data.
struct DataLessEntry {
  std::string name;
  bool is_folder;
};

// The archive's names as its header stores them, or nothing (libarchive's names then serve).
std::optional<std::vector<std::string>> stored_7z_names(const std::filesystem::path& path) {
  base::UniqueFd fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
  struct stat info {};
  if (!fd.valid() || ::fstat(fd.get(), &info) != 0) return std::nullopt;
  FileRandomSource source(fd.get(), static_cast<std::uint64_t>(info.st_size));
  return read_7z_names(source);
}

}  // namespace

ExtractError extract_7z(const std::filesystem::path& archive_path, ExtractContext& context) {
  const ArchiveLibrary* lib = archive_library();
  if (!lib) return texts::sevenz_open_failed("libarchive could not be loaded");
  const Utf8NamesScope utf8_names;
  ArchivePtr owner(lib->read_new(), ArchiveFree{lib});
  struct archive* a = owner.get();
  if (!a) return texts::sevenz_open_failed("out of memory");
  lib->support_format_7zip(a);
  if (lib->open_filename(a, archive_path.c_str(), kChunkSize) != ARCHIVE_OK) {
    return texts::sevenz_open_failed(error_text(*lib, a));
  }

  std::optional<std::string> stop;
  std::optional<std::string> reader_failure;
  std::vector<DataLessEntry> later;
  bool first = true;
  // The names as stored, by the position of the entry in the walk.
  std::optional<std::vector<std::string>> stored_names;
  std::size_t index = 0;
  while (true) {
    struct archive_entry* entry = nullptr;
    const int rc = lib->next_header(a, &entry);
    if (rc == ARCHIVE_EOF) break;
    if (rc != ARCHIVE_OK && rc != ARCHIVE_WARN) {
      // The first header read is where the archive's own header is parsed.
      if (first) return texts::sevenz_open_failed(error_text(*lib, a));
      reader_failure = error_text(*lib, a);
      break;
    }
    if (first) stored_names = stored_7z_names(archive_path);
    first = false;
    std::string name;
    if (stored_names && index < stored_names->size()) {
      name = std::move((*stored_names)[index]);
    } else {
      const char* raw = lib->entry_pathname_utf8(entry);
      if (!raw) raw = lib->entry_pathname(entry);
      name = raw ? base::decode_utf8_lossy(raw) : std::string();
    }
    ++index;
    const bool is_folder = lib->entry_filetype(entry) == AE_IFDIR;
    if (is_folder && name.size() > 1 && name.back() == '/') name.pop_back();
    const bool is_link = lib->entry_filetype(entry) == AE_IFLNK;
    if (is_folder || (!is_link && lib->entry_size(entry) <= 0)) {
      // Held back; more of them than the entry limit could ever reach are not kept.
      if (later.size() <= context.limits.max_entries) later.push_back({std::move(name), is_folder});
      continue;
    }
    const char* target = is_link ? lib->entry_symlink_utf8(entry) : nullptr;
    SevenZipData data(*lib, a, target ? target : "");
    const Verdict verdict = extract_entry(name, false, data, context, stop);
    if (data.fatal()) {
      reader_failure = data.fatal();
      break;
    }
    if (verdict == Verdict::Stop) break;
  }
  if (!stop && !reader_failure) {
    for (const DataLessEntry& entry : later) {
      SevenZipData empty(*lib, nullptr, "");
      if (extract_entry(entry.name, entry.is_folder, empty, context, stop) == Verdict::Stop) break;
    }
  }
  if (stop) return stop;
  if (reader_failure) return texts::sevenz_walk_failed(*reader_failure);
  return std::nullopt;
}

}  // namespace tavrin::archive
