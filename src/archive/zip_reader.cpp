/*
 * Reads a ZIP archive from its end: open() locates the central directory and settles the entry
 * count, next_entry() takes one directory record per call through a buffered forward cursor, and
 * open_entry() follows a record to its local header and returns a reader for the data. That reader
 * checks the CRC when the data ends. The inflater and its input buffer belong to the archive and
 * are shared by its readers, so a deflated entry must be finished with before another is opened,
 * and the archive must outlive its readers.
 */
#include "archive/zip_reader.h"

#include <algorithm>
#include <climits>
#include <cstring>

#include "archive/crc32.h"

namespace tavrin::archive {

namespace {

constexpr std::uint32_t kEndSignature = 0x06054b50;
constexpr std::uint32_t kZip64EndSignature = 0x06064b50;
constexpr std::uint32_t kZip64LocatorSignature = 0x07064b50;
constexpr std::uint32_t kCentralSignature = 0x02014b50;
constexpr std::uint32_t kLocalSignature = 0x04034b50;
// Fixed parts only; names, extra fields and comments of variable length follow them.
constexpr std::size_t kEndSize = 22, kZip64EndSize = 56, kZip64LocatorSize = 20;
constexpr std::size_t kCentralSize = 46, kLocalSize = 30;
constexpr std::size_t kDataBuffer = 64 * 1024;
constexpr std::uint16_t kMethodStored = 0, kMethodDeflate = 8;
constexpr std::uint16_t kFlagEncrypted = 0x0001;
constexpr std::uint8_t kHostUnix = 3;

const std::string kIoError = "i/o error";

base::Failure invalid(std::string_view reason) {
  return base::Failure{std::string("invalid Zip archive: ").append(reason)};
}
base::Failure unsupported(std::string_view reason) {
  return base::Failure{std::string("unsupported Zip archive: ").append(reason)};
}

std::uint16_t u16(const char* p) {
  const auto* b = reinterpret_cast<const unsigned char*>(p);
  return static_cast<std::uint16_t>(b[0] | (b[1] << 8));
}
// Assembled byte by byte, so neither the alignment of p nor the machine's byte order matters. The
// last byte is widened first because shifting it as an int could reach the sign bit.
std::uint32_t u32(const char* p) {
  const auto* b = reinterpret_cast<const unsigned char*>(p);
  return b[0] | (b[1] << 8) | (b[2] << 16) | (std::uint32_t{b[3]} << 24);
}
std::uint64_t u64(const char* p) { return u32(p) | (std::uint64_t{u32(p + 4)} << 32); }

// Reads exactly `size` bytes at `offset`: nullopt on success, else the reader's text.
std::optional<std::string> read_exact(RandomSource& source, std::uint64_t offset, char* out,
                                      std::size_t size) {
  const ReadResult got = source.read_at(offset, out, size);
  // A short read counts as a failure too, so callers never see a partly filled record.
  if (got.failed() || got.count != size) return kIoError;
  return std::nullopt;
}

// The sizes and offset that a ZIP64 extra field holds for the values saturated in the
// fixed header, in the order the format lists them.
void apply_zip64_extra(std::string_view extra, ZipEntry& entry, std::uint32_t usize32,
                       std::uint32_t csize32, std::uint32_t offset32) {
  std::size_t pos = 0;
  while (pos + 4 <= extra.size()) {
    const std::uint16_t id = u16(extra.data() + pos);
    const std::uint16_t len = u16(extra.data() + pos + 2);
    pos += 4;
    // A block that claims more than is left ends the walk, and the entry keeps its 32-bit values.
    if (pos + len > extra.size()) return;
    if (id == 0x0001) {
      std::string_view field = extra.substr(pos, len);
      std::size_t at = 0;
      // Takes the next 8 bytes, or leaves the value as it was when the field is too short.
      auto take = [&](std::uint64_t& value) {
        if (at + 8 > field.size()) return;
        value = u64(field.data() + at);
        at += 8;
      };
      // Only saturated values are present, packed without gaps, so the order of these calls
      // matters. If the offset alone is 0xFFFFFFFF, it is the first 8 bytes of the field.
      if (usize32 == 0xFFFFFFFF) take(entry.uncompressed_size);
      if (csize32 == 0xFFFFFFFF) take(entry.compressed_size);
      if (offset32 == 0xFFFFFFFF) take(entry.local_header_offset);
      return;
    }
    pos += len;
  }
}

}  // namespace

bool ZipEntry::is_folder() const {
  // Judged by the raw bytes of the name, with either slash. The empty test comes first because
  // back() needs a character.
  return !raw_name.empty() && (raw_name.back() == '/' || raw_name.back() == '\\');
}

bool ZipEntry::is_unix_symlink() const {
  // On Unix hosts the upper 16 bits hold the file mode, and 0xA000 under the mask 0xF000 is a
  // symbolic link: attributes 0xA1FF0000 give mode 0xA1FF, which matches.
  return external_attributes != 0 && host_system == kHostUnix &&
         ((external_attributes >> 16) & 0xF000) == 0xA000;
}

ZipArchive::~ZipArchive() {
  // inflateEnd may run only on a stream that was initialised, which happens with the first
  // deflated entry.
  if (inflater_ready_) inflateEnd(&inflater_);
}

base::Result<std::unique_ptr<ZipArchive>> ZipArchive::open(RandomSource& source) {
  const std::uint64_t size = source.size();
  if (size < kEndSize) return invalid("no end of central directory record");
  // The comment's length has 16 bits, so the end record starts within the last 22 + 65,535 =
  // 65,557 bytes.
  const std::size_t tail_size = static_cast<std::size_t>(std::min<std::uint64_t>(size, kEndSize + 0xFFFF));
  const std::uint64_t tail_start = size - tail_size;
  std::vector<char> tail(tail_size);
  if (auto problem = read_exact(source, tail_start, tail.data(), tail_size)) return base::Failure{*problem};

  // The last end record whose comment fits in the file.
  std::optional<std::size_t> found;
  // Goes backwards from the last place where a whole record fits. The test comes before the
  // decrement, so position 0 is tried and the unsigned counter does not wrap inside the loop.
  for (std::size_t pos = tail_size - kEndSize + 1; pos-- > 0;) {
    // The comment check passes over signature bytes that merely occur in other data. Bytes after
    // the comment are tolerated.
    if (u32(tail.data() + pos) == kEndSignature &&
        pos + kEndSize + u16(tail.data() + pos + 20) <= tail_size) {
      found = pos;
      break;
    }
  }
  if (!found) return invalid("no end of central directory record");
  const char* end = tail.data() + *found;
  const std::uint64_t end_offset = tail_start + *found;

  std::uint64_t disk = u16(end + 4), directory_disk = u16(end + 6);
  std::uint64_t count = u16(end + 10);
  std::uint64_t directory_size = u32(end + 12), directory_offset = u32(end + 16);
  // The directory is taken to end where the end record begins, or where the ZIP64 record begins if
  // there is one.
  std::uint64_t directory_end = end_offset;
  bool zip64 = false;

  if (end_offset >= kZip64LocatorSize) {
    char locator[kZip64LocatorSize];
    if (auto problem = read_exact(source, end_offset - kZip64LocatorSize, locator, sizeof locator)) {
      return base::Failure{*problem};
    }
    if (u32(locator) == kZip64LocatorSignature) {
      // The record lies where the locator says, or, with data before the archive, right
      // before the locator.
      char record[kZip64EndSize];
      std::optional<std::uint64_t> record_offset;
      // If there is no room for a record before the locator, the second candidate wraps to a huge
      // number, which the next line discards.
      for (std::uint64_t candidate : {u64(locator + 8), end_offset - kZip64LocatorSize - kZip64EndSize}) {
        if (candidate > end_offset) continue;
        // A failed read just rules out this candidate; the other may still hold the record.
        if (read_exact(source, candidate, record, sizeof record)) continue;
        if (u32(record) == kZip64EndSignature) {
          record_offset = candidate;
          break;
        }
      }
      if (!record_offset) return invalid("no ZIP64 end of central directory record");
      // These replace the values of the plain end record, which may be saturated in a ZIP64
      // archive.
      disk = u32(record + 16);
      directory_disk = u32(record + 20);
      count = u64(record + 32);
      directory_size = u64(record + 40);
      directory_offset = u64(record + 48);
      directory_end = *record_offset;
      zip64 = true;
    }
  }
  if (disk != 0 || directory_disk != 0) return unsupported("multi-disk archives are not supported");
  // Each check protects a subtraction or a count below: without this one directory_start would
  // wrap, and without the next archive_offset_ would.
  if (directory_size > directory_end) return invalid("central directory size out of range");
  const std::uint64_t directory_start = directory_end - directory_size;
  if (directory_offset > directory_start) return invalid("central directory offset out of range");
  // Every record takes at least 46 bytes, which bounds the count without reading the directory.
  if (count > directory_size / kCentralSize) return invalid("more entries than the central directory holds");

  std::unique_ptr<ZipArchive> archive(new ZipArchive(source));
  archive->count_ = count;
  // The length of any data put before the archive. If the directory starts at 6000 but is recorded
  // at 5000, 1000 is added to each local header offset.
  archive->archive_offset_ = directory_start - directory_offset;
  archive->directory_position_ = directory_start;
  // Writers without ZIP64 keep only the low 16 bits of a larger count. When the directory
  // has room for 65,536 more records, the records themselves are counted.
  if (!zip64 && directory_size / kCentralSize > count + 0xFFFF) {
    const std::uint64_t records = archive->count_records(directory_end);
    if (records > count && (records - count) % 0x10000 == 0) archive->count_ = records;
  }
  return archive;
}

// Walks the records with the same cursor as next_entry(), stopping at the first that is cut short,
// lacks the signature or passes `end`. A read error merely ends the count.
std::uint64_t ZipArchive::count_records(std::uint64_t end) {
  const std::uint64_t start = directory_position_;
  std::uint64_t at = start, records = 0;
  std::optional<std::string> error;
  std::string fixed, rest;
  while (at + kCentralSize <= end && directory_bytes(kCentralSize, fixed, error) &&
         u32(fixed.data()) == kCentralSignature) {
    const std::size_t variable = std::size_t{u16(fixed.data() + 28)} + u16(fixed.data() + 30) + u16(fixed.data() + 32);
    if (at + kCentralSize + variable > end || !directory_bytes(variable, rest, error)) break;
    at += kCentralSize + variable;
    ++records;
  }
  // Rewinds and drops the buffered bytes, so that next_entry() begins at the first record again.
  directory_position_ = start;
  directory_begin_ = directory_end_ = 0;
  return records;
}

// Gathers `count` bytes across refills and advances the cursor. On false, an unset error means
// that the source ended, which callers report as a damaged archive and not as an I/O error.
bool ZipArchive::directory_bytes(std::size_t count, std::string& out,
                                 std::optional<std::string>& error) {
  out.clear();
  if (directory_buffer_.empty()) directory_buffer_.resize(kDataBuffer);
  while (out.size() < count) {
    if (directory_begin_ == directory_end_) {
      const ReadResult got = source_.read_at(directory_position_, directory_buffer_.data(),
                                             directory_buffer_.size());
      if (got.failed()) {
        error = kIoError;
        return false;
      }
      if (got.count == 0) return false;
      directory_position_ += got.count;
      directory_begin_ = 0;
      directory_end_ = got.count;
    }
    const std::size_t n = std::min(count - out.size(), directory_end_ - directory_begin_);
    out.append(directory_buffer_.data() + directory_begin_, n);
    directory_begin_ += n;
  }
  return true;
}

// Relies on the cursor standing at the start of a record. It does not compare its progress with
// count_, and nothing steps the cursor back after a failure.
base::Result<ZipEntry> ZipArchive::next_entry() {
  std::optional<std::string> error;
  std::string fixed;
  if (!directory_bytes(kCentralSize, fixed, error)) {
    return error ? base::Failure{*error} : invalid("central directory cut short");
  }
  if (u32(fixed.data()) != kCentralSignature) return invalid("invalid central directory header");
  const char* h = fixed.data();
  ZipEntry entry;
  // The upper byte of this field names the system that made the entry; the lower one is a version.
  entry.host_system = static_cast<std::uint8_t>(u16(h + 4) >> 8);
  entry.flags = u16(h + 8);
  entry.method = u16(h + 10);
  entry.crc32 = u32(h + 16);
  const std::uint32_t csize32 = u32(h + 20), usize32 = u32(h + 24), offset32 = u32(h + 42);
  entry.compressed_size = csize32;
  entry.uncompressed_size = usize32;
  entry.local_header_offset = offset32;
  entry.external_attributes = u32(h + 38);
  const std::size_t name_size = u16(h + 28), extra_size = u16(h + 30), comment_size = u16(h + 32);

  std::string extra, comment;
  // The three parts follow each other in this order. The comment is not used but must be consumed,
  // or the next call would start in the middle of a record.
  if (!directory_bytes(name_size, entry.raw_name, error) || !directory_bytes(extra_size, extra, error) ||
      !directory_bytes(comment_size, comment, error)) {
    return error ? base::Failure{*error} : invalid("central directory cut short");
  }
  apply_zip64_extra(extra, entry, usize32, csize32, offset32);
  // Checked after the ZIP64 values are in, since those can be large enough to make the addition
  // wrap.
  if (entry.local_header_offset > UINT64_MAX - archive_offset_) return invalid("local header offset out of range");
  entry.local_header_offset += archive_offset_;
  return entry;
}

base::Result<std::unique_ptr<ZipEntryData>> ZipArchive::open_entry(const ZipEntry& entry) {
  char local[kLocalSize];
  if (auto problem = read_exact(source_, entry.local_header_offset, local, sizeof local)) return base::Failure{*problem};
  if (u32(local) != kLocalSignature) return invalid("Invalid local file header");
  if (entry.flags & kFlagEncrypted) return unsupported("Password required to decrypt file");
  if (entry.method != kMethodStored && entry.method != kMethodDeflate) {
    return unsupported("Compression method not supported");
  }
  // The name and extra lengths come from the local header because its extra field may differ in
  // length from the one in the directory.
  const std::uint64_t data_offset = entry.local_header_offset + kLocalSize + u16(local + 26) + u16(local + 28);
  if (entry.method == kMethodDeflate) {
    if (!inflater_ready_) {
      // Negative window bits select raw deflate, as ZIP data has no zlib header or trailer.
      if (inflateInit2(&inflater_, -MAX_WBITS) != Z_OK) return base::Failure{"out of memory"};
      inflater_ready_ = true;
    } else {
      // Later entries reuse the inflater's memory; the reset drops whatever state the last one
      // left.
      inflateReset(&inflater_);
    }
    if (input_.empty()) input_.resize(kDataBuffer);
  }
  return std::make_unique<ZipEntryData>(*this, entry, data_offset);
}

ZipEntryData::ZipEntryData(ZipArchive& archive, const ZipEntry& entry, std::uint64_t data_offset)
    : archive_(archive),
      deflated_(entry.method == kMethodDeflate),
      expected_crc_(entry.crc32),
      next_offset_(data_offset),
      compressed_left_(entry.compressed_size),
      crc_(0) {}

ReadResult ZipEntryData::fail(std::string text) {
  error_ = std::move(text);
  return ReadResult{0, error_};
}

// Ends the data: a count of 0 without an error is returned only after the checksum matched, and
// done_ makes later reads return the same.
ReadResult ZipEntryData::finish() {
  if (crc_ != expected_crc_) return fail("Invalid checksum");
  done_ = true;
  return ReadResult{};
}

ReadResult ZipEntryData::read(char* buffer, std::size_t size) {
  if (error_) return ReadResult{0, error_};
  if (done_ || size == 0) return ReadResult{};
  return deflated_ ? read_deflated(buffer, size) : read_stored(buffer, size);
}

ReadResult ZipEntryData::read_stored(char* buffer, std::size_t size) {
  // UINT_MAX keeps a single read within 32 bits; a caller with a larger buffer just gets fewer
  // bytes.
  const std::size_t want = static_cast<std::size_t>(std::min<std::uint64_t>(
      {size, compressed_left_, UINT_MAX}));
  if (want == 0) return finish();
  const ReadResult got = archive_.source_.read_at(next_offset_, buffer, want);
  if (got.failed()) return fail(kIoError);
  if (got.count == 0) return finish();  // cut short: the checksum tells
  next_offset_ += got.count;
  compressed_left_ -= got.count;
  crc_ = crc32_update(crc_, buffer, got.count);
  return ReadResult{got.count, std::nullopt};
}

// Inflates until the caller's buffer is full or the stream ends, fetching input as needed.
// Compressed bytes left over stay in the archive's buffer between input_begin_ and input_end_ for
// the next call.
ReadResult ZipEntryData::read_deflated(char* buffer, std::size_t size) {
  z_stream& z = archive_.inflater_;
  const std::size_t want = std::min<std::size_t>(size, UINT_MAX);
  z.next_out = reinterpret_cast<Bytef*>(buffer);
  z.avail_out = static_cast<uInt>(want);
  bool ended = false;
  while (z.avail_out > 0) {
    if (input_begin_ == input_end_) {
      const std::size_t ask = static_cast<std::size_t>(
          std::min<std::uint64_t>(archive_.input_.size(), compressed_left_));
      // The entry's compressed bytes are used up, but the stream has not reached its end marker.
      if (ask == 0) return fail("incomplete deflate stream");
      const ReadResult got = archive_.source_.read_at(
          next_offset_, reinterpret_cast<char*>(archive_.input_.data()), ask);
      if (got.failed()) return fail(kIoError);
      if (got.count == 0) return fail("incomplete deflate stream");
      next_offset_ += got.count;
      compressed_left_ -= got.count;
      input_begin_ = 0;
      input_end_ = got.count;
    }
    z.next_in = archive_.input_.data() + input_begin_;
    z.avail_in = static_cast<uInt>(input_end_ - input_begin_);
    const int rc = inflate(&z, Z_NO_FLUSH);
    // avail_in is what inflate left untouched: with input_end_ at 1000 and 200 left, the next
    // round starts at 800.
    input_begin_ = input_end_ - z.avail_in;
    if (rc == Z_STREAM_END) {
      ended = true;
      break;
    }
    // Output already written to the buffer in this call is not reported when the stream fails.
    if (rc == Z_DATA_ERROR || rc == Z_NEED_DICT) return fail("corrupt deflate stream");
    if (rc == Z_MEM_ERROR) return fail("out of memory");
  }
  const std::size_t produced = want - z.avail_out;
  crc_ = crc32_update(crc_, buffer, produced);
  if (ended) {
    // Returning 0 bytes here would look like the end of the data without the checksum having been
    // compared.
    if (produced == 0) return finish();
    // With nothing left and deflated_ off, the next read goes to read_stored(), which wants 0
    // bytes and so calls finish(). The caller gets the last bytes first and the checksum's verdict
    // after them.
    compressed_left_ = 0;
    input_begin_ = input_end_ = 0;
    deflated_ = false;  // nothing more to inflate: the next read ends the data
  }
  return ReadResult{produced, std::nullopt};
}

}  // namespace tavrin::archive
