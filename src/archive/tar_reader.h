#pragma once
// A reader of tar streams: v7, ustar, GNU (long names, base-256 numbers) and pax (path and
// size records). Extension headers are applied to the entry they precede and are not
// entries themselves; the walk ends at a zero block or at the end of the stream.
#include <cstdint>
#include <string>
#include <vector>

#include "archive/byte_source.h"

namespace tavrin::archive {

struct TarEntry {
  std::string path;  // raw bytes, long names and pax records applied
  char type = '0';   // the header's type flag
  std::uint64_t size = 0;
};

struct TarStep {
  enum class Kind { Entry, End, Failed } kind = Kind::End;
  TarEntry entry;
  std::string error;  // for Failed: the reader's or the stream's text
};

class TarReader {
 public:
  explicit TarReader(ByteSource& source);

  // The next entry; the unread data of the previous one is passed over first. A failure
  // sticks.
  TarStep next();

  // Data of the current entry: 0 at its end; a stream that ends inside the data is a
  // failure.
  ReadResult read_data(char* buffer, std::size_t size);

 private:
  // Fills `out` with exactly `size` bytes; false at the end of the stream (with `got`
  // telling how many came) or on failure (error_ set).
  bool read_exact(char* out, std::size_t size, std::size_t& got);
  // Passes over `size` bytes; false when the stream ends or fails first.
  bool skip(std::uint64_t size);
  bool refill();
  TarStep failed(std::string text);
  // The data of an extension header, read whole (bounded).
  bool read_extension(std::uint64_t size, std::string& out);

  ByteSource& source_;
  std::vector<char> buffer_;
  std::size_t begin_ = 0, end_ = 0;
  std::uint64_t data_left_ = 0;     // of the current entry
  std::uint64_t padding_left_ = 0;  // after the current entry's data
  bool finished_ = false;
  std::optional<std::string> error_;
};

}  // namespace tavrin::archive
