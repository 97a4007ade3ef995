/*
 * Turns the first member of a gzip stream into plain data as the caller asks for it. The first
 * non-empty read parses the header, later ones inflate the body, and the read that meets the end
 * of the deflate data also checks the trailer. Header, body and trailer all draw on one input
 * buffer, so its read position must be exact whenever one part hands over to the next. Any failure
 * moves the decoder to a final state that repeats the same text.
 */
#include "archive/gzip_decoder.h"

#include <algorithm>

#include "archive/crc32.h"
#include <climits>

namespace tavrin::archive {

namespace {
constexpr std::size_t kInputBuffer = 32 * 1024;
constexpr std::size_t kMaxHeaderField = 65535;
constexpr const char* kBadHeader = "invalid gzip header";
constexpr const char* kFieldTooLong = "gzip header field too long";
constexpr const char* kCorruptDeflate = "corrupt deflate stream";
constexpr const char* kIncompleteDeflate = "incomplete deflate stream";
constexpr const char* kBadChecksum = "corrupt gzip stream does not have a matching checksum";

constexpr std::uint8_t kFlagHcrc = 0x02, kFlagExtra = 0x04, kFlagName = 0x08,
                       kFlagComment = 0x10, kFlagReserved = 0xE0;
}  // namespace

GzipDecoder::GzipDecoder(ByteSource& input) : input_(input), buffer_(kInputBuffer) {}

GzipDecoder::~GzipDecoder() {
  if (stream_ready_) inflateEnd(&stream_);
}

ReadResult GzipDecoder::fail(std::string text) {
  state_ = State::Failed;
  error_ = std::move(text);
  return ReadResult{0, error_};
}

bool GzipDecoder::fill() {
  // Refills only when the buffer is used up, because a read overwrites it from the start.
  if (begin_ < end_) return true;
  if (input_error_) return false;
  ReadResult got = input_.read(reinterpret_cast<char*>(buffer_.data()), buffer_.size());
  if (got.failed()) {
    // Kept so that callers can tell a failing input from one that simply ended; both answer false
    // here.
    input_error_ = std::move(got.error);
    return false;
  }
  begin_ = 0;
  end_ = got.count;
  return end_ > 0;
}

bool GzipDecoder::take(std::size_t count, std::uint8_t* out) {
  while (count > 0) {
    if (!fill()) return false;
    // A field may straddle two fills, so each turn takes just what the buffer still holds.
    const std::size_t n = std::min(count, end_ - begin_);
    if (out) {
      std::copy_n(buffer_.begin() + static_cast<std::ptrdiff_t>(begin_), n, out);
      out += n;
    }
    begin_ += n;
    count -= n;
  }
  return true;
}

base::Result<base::Done> GzipDecoder::read_header() {
  // Header bytes are checked against FHCRC when the flag asks for it.
  std::uint32_t header_crc = crc32(0, nullptr, 0);
  auto take_checked = [&](std::size_t count, std::uint8_t* out) {
    std::vector<std::uint8_t> local;
    if (!out) {
      local.resize(count);
      out = local.data();
    }
    if (!take(count, out)) return false;
    header_crc = crc32(header_crc, out, static_cast<uInt>(count));
    return true;
  };
  // A failure of the input itself goes before the text about a bad header.
  auto missing = [&] { return base::Failure{input_error_ ? *input_error_ : std::string(kBadHeader)}; };

  std::uint8_t fixed[10];
  if (!take_checked(10, fixed)) return missing();
  if (fixed[0] != 0x1F || fixed[1] != 0x8B || fixed[2] != 8 || (fixed[3] & kFlagReserved)) {
    return base::Failure{kBadHeader};
  }
  const std::uint8_t flags = fixed[3];
  if (flags & kFlagExtra) {
    std::uint8_t len[2];
    if (!take_checked(2, len)) return missing();
    if (!take_checked(static_cast<std::size_t>(len[0] | (len[1] << 8)), nullptr)) return missing();
  }
  for (std::uint8_t field : {kFlagName, kFlagComment}) {
    if (!(flags & field)) continue;
    std::size_t length = 0;
    while (true) {
      std::uint8_t c;
      if (!take_checked(1, &c)) return missing();
      if (c == 0) break;
      // The closing zero is not counted: 65535 bytes pass and one more fails.
      if (++length > kMaxHeaderField) return base::Failure{kFieldTooLong};
    }
  }
  if (flags & kFlagHcrc) {
    std::uint8_t stored[2];
    // Taken without the checksum, since the stored value covers only the header bytes before it.
    if (!take(2, stored)) return missing();
    if ((header_crc & 0xFFFF) != static_cast<std::uint32_t>(stored[0] | (stored[1] << 8))) {
      return base::Failure{kBadHeader};
    }
  }
  return base::Done{};
}

base::Result<base::Done> GzipDecoder::read_trailer() {
  std::uint8_t t[8];
  if (!take(8, t)) return base::Failure{input_error_ ? *input_error_ : std::string(kBadChecksum)};
  const std::uint32_t crc = t[0] | (t[1] << 8) | (t[2] << 16) | (std::uint32_t{t[3]} << 24);
  const std::uint32_t len = t[4] | (t[5] << 8) | (t[6] << 16) | (std::uint32_t{t[7]} << 24);
  // Both lengths are modulo 2^32: a member of 5 GiB has 1 GiB, 1073741824, in its trailer.
  if (crc != crc_ || len != length_) return base::Failure{kBadChecksum};
  return base::Done{};
}

ReadResult GzipDecoder::read(char* out, std::size_t size) {
  if (state_ == State::Failed) return ReadResult{0, error_};
  if (state_ == State::Done || size == 0) return ReadResult{};
  if (state_ == State::Header) {
    if (auto problem = base::error_of(read_header())) return fail(std::move(*problem));
    // Negative window bits select raw deflate, because the gzip header and trailer are handled
    // here and not by zlib.
    if (inflateInit2(&stream_, -MAX_WBITS) != Z_OK) return fail("out of memory");
    // Set only after a successful init, so the destructor never ends a stream that was not
    // started.
    stream_ready_ = true;
    crc_ = 0;
    state_ = State::Body;
  }

  // avail_out is a uInt, so a larger request is cut and answered in part.
  const std::size_t want = std::min<std::size_t>(size, UINT_MAX);
  stream_.next_out = reinterpret_cast<Bytef*>(out);
  stream_.avail_out = static_cast<uInt>(want);
  // Fills the whole request (fewer, larger writes downstream) unless the member ends.
  bool ended = false;
  while (stream_.avail_out > 0) {
    if (begin_ == end_ && !fill()) {
      if (input_error_) return fail(*input_error_);
      return fail(kIncompleteDeflate);
    }
    stream_.next_in = buffer_.data() + begin_;
    stream_.avail_in = static_cast<uInt>(end_ - begin_);
    const int rc = inflate(&stream_, Z_NO_FLUSH);
    // What inflate left over stays unread. With end_ at 32768 and 100 bytes left, begin_ becomes
    // 32668, and after the last block that is where the trailer starts.
    begin_ = end_ - stream_.avail_in;
    if (rc == Z_STREAM_END) {
      ended = true;
      break;
    }
    if (rc == Z_DATA_ERROR || rc == Z_NEED_DICT) return fail(kCorruptDeflate);
    if (rc == Z_MEM_ERROR) return fail("out of memory");
  }
  const std::size_t produced = want - stream_.avail_out;
  crc_ = crc32_update(crc_, out, produced);
  length_ += static_cast<std::uint32_t>(produced);
  // If the data ends exactly where the request does, the end may not be seen yet. The next read
  // then produces 0 bytes, checks the trailer and so reports either the end or the damage.
  if (ended) {
    if (auto problem = base::error_of(read_trailer())) return fail(std::move(*problem));
    state_ = State::Done;
  }
  return ReadResult{produced, std::nullopt};
}

}  // namespace tavrin::archive
