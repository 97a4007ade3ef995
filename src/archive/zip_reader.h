#pragma once
// A reader of ZIP archives by their central directory: entries in directory order, stored
// and deflate data with its CRC-32 checked, ZIP64 sizes, offsets and counts. Its texts are
// "invalid Zip archive: …", "unsupported Zip archive: …" and "i/o error".
#include <zlib.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "archive/byte_source.h"
#include "base/result.h"

namespace tavrin::archive {

struct ZipEntry {
  std::string raw_name;  // the name bytes as stored
  std::uint8_t host_system = 0;  // upper byte of "version made by"; 3 is Unix
  std::uint16_t flags = 0;
  std::uint16_t method = 0;
  std::uint32_t crc32 = 0;
  std::uint32_t external_attributes = 0;
  std::uint64_t compressed_size = 0;
  std::uint64_t uncompressed_size = 0;
  std::uint64_t local_header_offset = 0;  // already moved by any data before the archive

  // The reader's own folder test: the stored name ends with '/' or '\'.
  bool is_folder() const;
  // Made on Unix with the file type of a symbolic link in its mode.
  bool is_unix_symlink() const;
};

class ZipEntryData;

class ZipArchive {
 public:
  // Finds the end of the central directory; a failure text when there is none or it is
  // not usable.
  static base::Result<std::unique_ptr<ZipArchive>> open(RandomSource& source);

  std::uint64_t entry_count() const { return count_; }

  // The next central directory record, in directory order; a failure text when the
  // directory is damaged. Call at most entry_count() times.
  base::Result<ZipEntry> next_entry();

  // Checks the entry's local header, encryption and method and returns its data reader;
  // the text of the refusal otherwise. One entry's data is read at a time.
  base::Result<std::unique_ptr<ZipEntryData>> open_entry(const ZipEntry& entry);

  ~ZipArchive();
  ZipArchive(const ZipArchive&) = delete;
  ZipArchive& operator=(const ZipArchive&) = delete;

 private:
  explicit ZipArchive(RandomSource& source) : source_(source) {}
  // The central directory records from the current position up to `end`, counted by
  // walking their headers; the position is left where it was.
  std::uint64_t count_records(std::uint64_t end);
  // Directory bytes through a buffer; false at the end of the file or on failure.
  bool directory_bytes(std::size_t count, std::string& out, std::optional<std::string>& error);

  friend class ZipEntryData;
  RandomSource& source_;
  std::uint64_t count_ = 0;
  std::uint64_t archive_offset_ = 0;  // bytes before the archive (a self-extractor stub)
  std::uint64_t directory_position_ = 0;
  std::vector<char> directory_buffer_;
  std::size_t directory_begin_ = 0, directory_end_ = 0;
  std::vector<unsigned char> input_;  // compressed data of the open entry
  z_stream inflater_{};
  bool inflater_ready_ = false;
};

// The decompressed data of one entry. At the end of the data its CRC-32 is compared with
// the recorded one: "Invalid checksum" when they differ. Deflate damage reads as
// "corrupt deflate stream", compressed data that ends too early as "incomplete deflate
// stream".
class ZipEntryData final : public ByteSource {
 public:
  ZipEntryData(ZipArchive& archive, const ZipEntry& entry, std::uint64_t data_offset);
  ReadResult read(char* buffer, std::size_t size) override;

 private:
  ReadResult fail(std::string text);
  ReadResult finish();
  ReadResult read_stored(char* buffer, std::size_t size);
  ReadResult read_deflated(char* buffer, std::size_t size);

  ZipArchive& archive_;
  bool deflated_;
  std::uint32_t expected_crc_;
  std::uint64_t next_offset_;
  std::uint64_t compressed_left_;
  std::uint32_t crc_;
  std::size_t input_begin_ = 0, input_end_ = 0;
  bool done_ = false;
  std::optional<std::string> error_;
};

}  // namespace tavrin::archive
