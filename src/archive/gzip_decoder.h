#pragma once
// A decoder of the first member of a gzip stream. Bytes after that member are never read
// as data: the decoder reports the end of the data there.
#include <zlib.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "archive/byte_source.h"
#include "base/result.h"

namespace tavrin::archive {

class GzipDecoder final : public ByteSource {
 public:
  // Reads the compressed bytes from `input` through a 32 KiB buffer.
  explicit GzipDecoder(ByteSource& input);
  ~GzipDecoder() override;
  GzipDecoder(const GzipDecoder&) = delete;
  GzipDecoder& operator=(const GzipDecoder&) = delete;

  // Decompressed data. Damage is a failure with one of the texts "invalid gzip header",
  // "gzip header field too long", "corrupt deflate stream", "incomplete deflate stream",
  // "corrupt gzip stream does not have a matching checksum", or the input's own failure.
  // A failure sticks: every later read answers it again.
  ReadResult read(char* buffer, std::size_t size) override;

 private:
  enum class State { Header, Body, Done, Failed };

  ReadResult fail(std::string text);
  // Makes at least one more input byte available; false at the end of the input.
  bool fill();
  base::Result<base::Done> read_header();
  // Takes `count` bytes of input into `out` (when given); false at the end of the input.
  bool take(std::size_t count, std::uint8_t* out);
  base::Result<base::Done> read_trailer();

  ByteSource& input_;
  std::vector<unsigned char> buffer_;
  std::size_t begin_ = 0;  // unread input is buffer_[begin_, end_)
  std::size_t end_ = 0;
  std::optional<std::string> input_error_;
  z_stream stream_{};
  bool stream_ready_ = false;
  State state_ = State::Header;
  std::string error_;
  std::uint32_t crc_ = 0;
  std::uint32_t length_ = 0;  // decompressed length modulo 2^32
};

}  // namespace tavrin::archive
