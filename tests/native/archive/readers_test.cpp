// The readers over memory: the damage texts and the encodings real archivers produce that
// the generated fixtures do not reach.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "archive/byte_source.h"
#include "archive/gzip_decoder.h"
#include "archive/tar_reader.h"
#include "archive/zip_reader.h"

namespace tavrin::archive {
namespace {

// Everything the source delivers, or the failure text.
std::string drain(ByteSource& source) {
  std::string out;
  // The buffer is smaller than much of the data drained here, so sources have to carry on
  // correctly over several reads.
  char buffer[1000];
  while (true) {
    const ReadResult got = source.read(buffer, sizeof buffer);
    // A failure replaces the bytes gathered so far, so a test that expects an error does not see
    // what was delivered before it.
    if (got.failed()) return "error: " + *got.error;
    // Zero bytes without an error is the end of the stream. A short read is not, and the loop goes
    // on.
    if (got.count == 0) return out;
    out.append(buffer, got.count);
  }
}

// The fixed part has ten bytes: two of signature, the method, the flags and six zero bytes for
// time, extra flags and system. `fields` must hold what the flags announce, in the order the
// format sets.
std::string gzip_header(unsigned char flags, const std::string& fields) {
  return std::string("\x1f\x8b\x08", 3) + static_cast<char>(flags) + std::string(6, '\0') + fields;
}

// An empty deflate stream (one final stored block) and the trailer of empty data.
const std::string kEmptyBody("\x03\x00\x00\x00\x00\x00\x00\x00\x00\x00", 10);

TEST(GzipDecoder, ReportsHeaderDamage) {
  // Flag 0x0C announces an extra field and a name: 02 00 is the length of "xy", and the name runs
  // to its zero byte. The body cut to five bytes keeps the two deflate bytes but only three of the
  // eight trailer bytes. The byte 0xff asks for block type 3, which deflate reserves.
  const std::pair<std::string, std::string> cases[] = {
      {"", "error: invalid gzip header"},
      {std::string("\x1f\x8b", 2), "error: invalid gzip header"},
      {gzip_header(0x20, "") + kEmptyBody, "error: invalid gzip header"},           // reserved flag
      {gzip_header(0x08, std::string(70000, 'n') + '\0') + kEmptyBody, "error: gzip header field too long"},
      {gzip_header(0x02, "\x12\x34") + kEmptyBody, "error: invalid gzip header"},   // header CRC
      {gzip_header(0x00, "") + kEmptyBody, ""},
      {gzip_header(0x0C, std::string("\x02\x00xyname\0", 9)) + kEmptyBody, ""},     // extra and name
      {gzip_header(0x00, "") + kEmptyBody.substr(0, 5), "error: corrupt gzip stream does not have a matching checksum"},
      {gzip_header(0x00, "") + "\xff", "error: corrupt deflate stream"},
  };
  for (const auto& [bytes, expected] : cases) {
    MemorySource input(bytes);
    GzipDecoder decoder(input);
    EXPECT_EQ(drain(decoder), expected);
  }
}

// `size_field` must be exactly 12 bytes. A shorter or longer one would change the length of the
// header and shift every field after it. The name must fit the 100 bytes before the mode.
std::string tar_header(const std::string& name, char type, const std::string& size_field) {
  std::string h(512, '\0');
  h.replace(0, name.size(), name);
  h.replace(100, 7, "0000644");
  h.replace(124, 12, size_field);
  h[156] = type;
  h.replace(257, 6, std::string("ustar\0", 6));
  h.replace(263, 2, "00");
  unsigned sum = 0;
  // The sum is taken as if the checksum field held eight spaces, because the field cannot count
  // itself. Bytes are added unsigned: the 0x80 of a base-256 size would otherwise count as
  // negative where char is signed.
  for (int i = 0; i < 512; ++i) sum += (i >= 148 && i < 156) ? ' ' : static_cast<unsigned char>(h[i]);
  char checksum[8];
  // Six octal digits are enough, since 512 bytes of 255 add up to 130560, which is 377000 in
  // octal. A zero byte and a space complete the field.
  std::snprintf(checksum, sizeof checksum, "%06o", sum);
  h.replace(148, 8, std::string(checksum, 6) + std::string("\0 ", 2));
  return h;
}

// Tar data fills whole blocks of 512: 5 bytes grow to 512, while 0 and 512 stay as they are.
std::string padded(std::string data) {
  data.resize((data.size() + 511) / 512 * 512, '\0');
  return data;
}

TEST(TarReader, ReadsBase256SizesAndPaxRecords) {
  // The top bit of the first byte marks a binary size instead of octal digits. The rest is a
  // big-endian number, here 5.
  std::string size256(12, '\0');
  size256[0] = static_cast<char>(0x80);
  size256[11] = 5;
  const std::string pax = "28 path=from/pax/record.txt\n";  // 28 bytes with its length
  // The size of the pax data is octal 34, the 28 bytes of the record. The 1024 zero bytes at the
  // end are the two empty blocks that close a tar.
  const std::string tar = tar_header("a.txt", '0', size256) + padded("hello") +
                          tar_header("PaxHeader", 'x', "00000000034 ") + padded(pax) +
                          tar_header("short", '0', "00000000003 ") + padded("abc") + std::string(1024, '\0');
  MemorySource source(tar);
  TarReader reader(source);
  TarStep step = reader.next();
  ASSERT_EQ(step.kind, TarStep::Kind::Entry) << step.error;
  EXPECT_EQ(step.entry.path, "a.txt");
  EXPECT_EQ(step.entry.size, 5u);
  step = reader.next();  // the data of a.txt is passed over unread
  ASSERT_EQ(step.kind, TarStep::Kind::Entry) << step.error;
  // The pax header is not reported as an entry of its own. Its path replaces the name "short" of
  // the entry that follows.
  EXPECT_EQ(step.entry.path, "from/pax/record.txt");
  char data[10];
  // Ten bytes are asked for and three come back: reading stops at the size of the entry and does
  // not run into the padding.
  ASSERT_EQ(reader.read_data(data, sizeof data).count, 3u);
  EXPECT_EQ(std::string(data, 3), "abc");
  EXPECT_EQ(reader.next().kind, TarStep::Kind::End);
}

TEST(TarReader, EndsAtTheEndOfTheStreamOrFailsInsideAHeader) {
  MemorySource empty("");
  // A stream that stops where a header could begin counts as the end, even without the closing
  // zero blocks. The cut at 300 of 512 bytes below falls inside a header and is damage.
  EXPECT_EQ(TarReader(empty).next().kind, TarStep::Kind::End);
  const std::string cut = tar_header("a", '0', "00000000000 ").substr(0, 300);
  MemorySource half(cut);
  const TarStep step = TarReader(half).next();
  EXPECT_EQ(step.kind, TarStep::Kind::Failed);
  EXPECT_EQ(step.error, "unexpected end of archive");
}

TEST(ZipReader, RefusesWhatHasNoUsableDirectory) {
  // Except for the bare "PK", each row is a full end record of 22 bytes with one field spoiled:
  // disk number 1, one entry in a directory of zero bytes, or a directory of 16 bytes although the
  // record starts at offset 0 and has nothing before it.
  const std::pair<std::string, std::string> cases[] = {
      {"PK", "invalid Zip archive: no end of central directory record"},
      {std::string("PK\x05\x06\x01\x00", 6) + std::string(16, '\0'),
       "unsupported Zip archive: multi-disk archives are not supported"},
      {std::string("PK\x05\x06\0\0\0\0\x01\0\x01\0", 12) + std::string(10, '\0'),
       "invalid Zip archive: more entries than the central directory holds"},
      {std::string("PK\x05\x06\0\0\0\0\0\0\0\0\x10\0\0\0", 16) + std::string(6, '\0'),
       "invalid Zip archive: central directory size out of range"},
  };
  for (const auto& [bytes, expected] : cases) {
    MemorySource source(bytes);
    auto opened = ZipArchive::open(source);
    EXPECT_EQ(base::error_of(opened), expected);
  }
}

}  // namespace
}  // namespace tavrin::archive

#include <zlib.h>

#include <random>

#include "archive/crc32.h"

namespace tavrin::archive {
namespace {

TEST(Crc32, MatchesZlibForEveryLengthAndAlignment) {
  // The fixed seed gives the same data and start values on each run, so a failure can be repeated.
  std::mt19937 gen(5);
  std::string data(4096 + 64, '\0');
  for (char& c : data) c = static_cast<char>(gen());
  for (std::size_t offset : {0u, 1u, 7u, 13u}) {
    // Lengths go one by one up to 200 and then in steps of 37 up to 1088. With the odd offsets
    // this reaches unaligned starts and many sizes of leftover tail.
    for (std::size_t size = 0; size <= 1100; size += (size < 200 ? 1 : 37)) {
      const auto* p = reinterpret_cast<const Bytef*>(data.data() + offset);
      // A random start value checks that a checksum can be continued from an earlier part, not
      // just begun at zero.
      const std::uint32_t start = static_cast<std::uint32_t>(gen());
      ASSERT_EQ(crc32_update(start, p, size), ::crc32(start, p, static_cast<uInt>(size)))
          << "offset " << offset << " size " << size;
    }
  }
  // The well-known check value of CRC-32 holds without relying on zlib for the answer.
  EXPECT_EQ(crc32_update(0, "123456789", 9), 0xCBF43926u);
}

}  // namespace
}  // namespace tavrin::archive

#include "archive/read_ahead.h"

namespace tavrin::archive {
namespace {

// Delivers `bytes` in pieces of up to 7000 bytes, then fails (when `failure` is set).
class PieceSource final : public ByteSource {
 public:
  PieceSource(std::string bytes, std::optional<std::string> failure)
      : bytes_(std::move(bytes)), failure_(std::move(failure)) {}
  ReadResult read(char* buffer, std::size_t size) override {
    // All bytes go out before the failure does, and further reads at the end give the same answer
    // again.
    if (position_ == bytes_.size()) return failure_ ? ReadResult{0, failure_} : ReadResult{};
    const std::size_t n = std::min({size, bytes_.size() - position_, std::size_t{7000}});
    std::memcpy(buffer, bytes_.data() + position_, n);
    position_ += n;
    return ReadResult{n, std::nullopt};
  }

 private:
  std::string bytes_;
  std::optional<std::string> failure_;
  std::size_t position_ = 0;
};

TEST(ReadAhead, DeliversTheSameBytesAndTheFailureWhereItHappened) {
  std::string bytes(3'000'000, '\0');
  // The first term alone would repeat every 256 bytes. Adding i / 977 shifts the pattern, so
  // pieces that were lost, doubled or swapped are likely to show.
  for (std::size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<char>(i * 131 + i / 977);
  for (const std::optional<std::string>& failure : {std::optional<std::string>(), std::optional<std::string>("broken")}) {
    PieceSource source(bytes, failure);
    // The source is declared first and so outlives the reader, whose helper thread may still be
    // using it until the reader is destroyed.
    ReadAhead ahead(source);
    // With a failure, drain returns only the text, so the three million bytes are compared in the
    // round without one.
    EXPECT_EQ(drain(ahead), failure ? "error: broken" : bytes);
  }
}

TEST(ReadAhead, StopsWhenDroppedHalfWay) {
  // Only 100 of 50 million bytes are taken, so the reader is dropped with nearly everything
  // unread. A helper left waiting for room would hang the test at the closing brace.
  PieceSource source(std::string(50'000'000, 'x'), std::nullopt);
  ReadAhead ahead(source);
  char buffer[100];
  EXPECT_EQ(ahead.read(buffer, sizeof buffer).count, 100u);
}  // the helper thread is stopped and joined here

}  // namespace
}  // namespace tavrin::archive
