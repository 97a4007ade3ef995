/*
 * Walks a tar stream in one forward pass, never seeking. next() passes over what remains of the
 * current entry, gathers extension headers until a plain header comes, and returns the entry they
 * describe; read_data() then hands out its bytes. Both draw on buffer_ between begin_ and end_ and
 * on the count in data_left_, so reading part of an entry and moving on keeps the position right.
 * Once error_ is set, both repeat it.
 */
#include "archive/tar_reader.h"

#include <algorithm>
#include <cstring>
#include <optional>
#include <string_view>

namespace tavrin::archive {

namespace {

constexpr std::size_t kBlock = 512;
constexpr std::size_t kBuffer = 64 * 1024;
constexpr std::uint64_t kMaxExtension = 8u << 20;  // long names and pax records
constexpr const char* kCutShort = "unexpected end of archive";

// A field filled to its last byte has no NUL and is taken at full width. The view points into the
// caller's bytes, so it must be copied before they go.
std::string_view field(const char* header, std::size_t offset, std::size_t size) {
  std::string_view f(header + offset, size);
  const std::size_t nul = f.find('\0');
  return nul == std::string_view::npos ? f : f.substr(0, nul);
}

// An octal number padded with blanks or NULs, or a GNU base-256 number.
std::optional<std::uint64_t> parse_number(const char* p, std::size_t size) {
  const auto* b = reinterpret_cast<const unsigned char*>(p);
  // The top bit marks base-256: the bytes after the first are one big-endian number. In a 12-byte
  // field, 0x80, nine zero bytes, 0x02 and 0x00 give 512.
  if (b[0] & 0x80) {
    if (b[0] != 0x80) return std::nullopt;  // negative
    std::uint64_t value = 0;
    for (std::size_t i = 1; i < size; ++i) {
      // With the top byte in use, another shift by 8 would lose bits.
      if (value >> 56) return std::nullopt;
      value = (value << 8) | b[i];
    }
    return value;
  }
  std::size_t i = 0;
  while (i < size && (p[i] == ' ' || p[i] == '\0')) ++i;
  std::uint64_t value = 0;
  for (; i < size && p[i] >= '0' && p[i] <= '7'; ++i) {
    // The top three bits must be free before multiplying by 8. A field without digits gives 0.
    if (value >> 61) return std::nullopt;
    value = value * 8 + static_cast<std::uint64_t>(p[i] - '0');
  }
  for (; i < size; ++i) {
    if (p[i] != ' ' && p[i] != '\0') return std::nullopt;
  }
  return value;
}

// The sum is taken with the checksum field itself read as eight blanks. Old writers added signed
// chars, so both sums are accepted: a byte 0xE9 counts as 233 in one and as -23 in the other.
bool checksum_matches(const char* header) {
  const auto stored = parse_number(header + 148, 8);
  if (!stored) return false;
  std::uint64_t unsigned_sum = 0;
  std::int64_t signed_sum = 0;
  for (std::size_t i = 0; i < kBlock; ++i) {
    const bool in_field = i >= 148 && i < 156;
    const char c = in_field ? ' ' : header[i];
    unsigned_sum += static_cast<unsigned char>(c);
    signed_sum += static_cast<signed char>(c);
  }
  return *stored == unsigned_sum || static_cast<std::int64_t>(*stored) == signed_sum;
}

// The filler after the data, not the rounded-up size: 700 gives 324, 1024 gives 0.
std::uint64_t padded(std::uint64_t size) { return (kBlock - size % kBlock) % kBlock; }

struct PaxValues {
  std::optional<std::string> path;
  std::optional<std::uint64_t> size;
};

// Records "<length> <key>=<value>\n"; nullopt when malformed.
std::optional<PaxValues> parse_pax(std::string_view data) {
  PaxValues values;
  while (!data.empty()) {
    std::size_t i = 0;
    std::uint64_t length = 0;
    while (i < data.size() && data[i] >= '0' && data[i] <= '9') {
      // Stopping here also keeps the multiplication from overflowing, as the length never grows
      // far beyond the data's size.
      if (length > data.size()) return std::nullopt;
      length = length * 10 + static_cast<std::uint64_t>(data[i] - '0');
      ++i;
    }
    // The length counts its own digits, the blank and the newline: "12 path=abc\n" is 12 bytes,
    // and the record is the 9 after the blank. A length not past the blank would make the
    // subtraction below wrap.
    if (i == 0 || i >= data.size() || data[i] != ' ' || length > data.size() || length <= i + 1) {
      return std::nullopt;
    }
    std::string_view record = data.substr(i + 1, length - i - 1);
    if (record.empty() || record.back() != '\n') return std::nullopt;
    record.remove_suffix(1);
    // The first '=' splits the record, so a value may itself contain '='.
    const std::size_t eq = record.find('=');
    if (eq == std::string_view::npos) return std::nullopt;
    const std::string_view key = record.substr(0, eq), value = record.substr(eq + 1);
    if (key == "path") {
      values.path = std::string(value);
    } else if (key == "size") {
      std::uint64_t n = 0;
      if (value.empty()) return std::nullopt;
      for (char c : value) {
        // The bound leaves room for the largest digit, so n * 10 + 9 still fits.
        if (c < '0' || c > '9' || n > (UINT64_MAX - 9) / 10) return std::nullopt;
        n = n * 10 + static_cast<std::uint64_t>(c - '0');
      }
      values.size = n;
    }
    data.remove_prefix(length);
  }
  return values;
}

}  // namespace

TarReader::TarReader(ByteSource& source) : source_(source), buffer_(kBuffer) {}

// Taken by value because next() passes the text of error_ itself, which is assigned here.
TarStep TarReader::failed(std::string text) {
  error_ = text;
  TarStep step;
  step.kind = TarStep::Kind::Failed;
  step.error = std::move(text);
  return step;
}

// Overwrites the buffer, so it is called only when begin_ has reached end_. False means a failure
// if error_ is set, otherwise the end of the stream.
bool TarReader::refill() {
  const ReadResult got = source_.read(buffer_.data(), buffer_.size());
  if (got.failed()) {
    error_ = got.error;
    return false;
  }
  begin_ = 0;
  end_ = got.count;
  return end_ > 0;
}

bool TarReader::read_exact(char* out, std::size_t size, std::size_t& got) {
  got = 0;
  while (got < size) {
    if (begin_ == end_ && !refill()) return false;
    const std::size_t n = std::min(size - got, end_ - begin_);
    std::memcpy(out + got, buffer_.data() + begin_, n);
    begin_ += n;
    got += n;
  }
  return true;
}

bool TarReader::skip(std::uint64_t size) {
  while (size > 0) {
    if (begin_ == end_ && !refill()) return false;
    const std::size_t n = static_cast<std::size_t>(std::min<std::uint64_t>(size, end_ - begin_));
    begin_ += n;
    size -= n;
  }
  return true;
}

bool TarReader::read_extension(std::uint64_t size, std::string& out) {
  // Checked before the resize, so a size claimed by a header cannot demand a huge allocation.
  if (size > kMaxExtension) {
    error_ = "extension header too large";
    return false;
  }
  out.resize(static_cast<std::size_t>(size));
  std::size_t got = 0;
  if (!read_exact(out.data(), out.size(), got) || !skip(padded(size))) {
    // No error yet means that the stream simply ended.
    if (!error_) error_ = kCutShort;
    return false;
  }
  return true;
}

TarStep TarReader::next() {
  if (error_) return failed(*error_);
  if (finished_) return TarStep{};
  if (!skip(data_left_ + padding_left_)) return failed(error_ ? *error_ : kCutShort);
  data_left_ = padding_left_ = 0;

  // These live for one call, so a long name or pax value reaches one entry and no later one.
  std::optional<std::string> long_name;
  PaxValues pax;
  while (true) {
    char header[kBlock];
    std::size_t got = 0;
    if (!read_exact(header, kBlock, got)) {
      if (error_) return failed(*error_);
      // An end exactly between blocks is a normal end, unless an extension header still waits for
      // its entry.
      if (got == 0 && !long_name && !pax.path && !pax.size) {
        finished_ = true;
        return TarStep{};
      }
      return failed(kCutShort);
    }
    // Must come before the checksum test, which a zero block fails: its stored sum is 0, the
    // computed one 256.
    if (std::all_of(header, header + kBlock, [](char c) { return c == 0; })) {
      if (long_name || pax.path || pax.size) return failed(kCutShort);
      finished_ = true;
      return TarStep{};
    }
    if (!checksum_matches(header)) return failed("header checksum mismatch");
    const auto header_size = parse_number(header + 124, 12);
    if (!header_size) return failed("invalid number in header");
    const char type = header[156];

    if (type == 'L' || type == 'K' || type == 'x' || type == 'g') {
      std::string data;
      if (!read_extension(*header_size, data)) return failed(*error_);
      if (type == 'L') {
        long_name = std::string(field(data.data(), 0, data.size()));
      } else if (type == 'x') {
        auto values = parse_pax(data);
        if (!values) return failed("invalid extended header");
        // With several pax headers in a row, a later one replaces just the values it carries.
        if (values->path) pax.path = std::move(values->path);
        if (values->size) pax.size = values->size;
      }
      continue;  // 'K' (a long link target) and 'g' (global records) are not needed
    }

    TarStep step;
    step.kind = TarStep::Kind::Entry;
    step.entry.type = type;
    // The pax size also sets data_left_ below, and with it where the next header is looked for.
    step.entry.size = pax.size.value_or(*header_size);
    if (pax.path) {
      step.entry.path = std::move(*pax.path);
    } else if (long_name) {
      step.entry.path = std::move(*long_name);
    } else {
      const std::string_view name = field(header, 0, 100);
      const std::string_view prefix = field(header, 345, 155);
      // The NUL is part of the comparison: GNU headers have a blank there and use the prefix area
      // for other things. Prefix "a/b" and name "c" give "a/b/c".
      const bool posix = std::memcmp(header + 257, "ustar\0", 6) == 0;
      if (posix && !prefix.empty()) {
        step.entry.path.assign(prefix).append("/").append(name);
      } else {
        step.entry.path.assign(name);
      }
    }
    data_left_ = step.entry.size;
    padding_left_ = padded(step.entry.size);
    return step;
  }
}

ReadResult TarReader::read_data(char* buffer, std::size_t size) {
  if (error_) return ReadResult{0, error_};
  const std::size_t want = static_cast<std::size_t>(std::min<std::uint64_t>(size, data_left_));
  if (want == 0) return ReadResult{};
  std::size_t n = 0;
  // Buffered bytes come first to keep stream order, even if that returns fewer than asked.
  if (begin_ < end_) {
    n = std::min(want, end_ - begin_);
    std::memcpy(buffer, buffer_.data() + begin_, n);
    begin_ += n;
  } else if (want >= buffer_.size()) {
    // Large reads go straight into the caller's buffer.
    const ReadResult got = source_.read(buffer, want);
    if (got.failed()) {
      error_ = got.error;
      return got;
    }
    n = got.count;
  } else {
    if (!refill()) {
      if (!error_) error_ = kCutShort;
      return ReadResult{0, error_};
    }
    n = std::min(want, end_);
    std::memcpy(buffer, buffer_.data(), n);
    // The refill may have fetched padding and following headers too; they stay buffered for later
    // calls.
    begin_ = n;
  }
  // Reached when a direct read returns nothing although data is still owed.
  if (n == 0) {
    error_ = kCutShort;
    return ReadResult{0, error_};
  }
  data_left_ -= n;
  return ReadResult{n, std::nullopt};
}

}  // namespace tavrin::archive
