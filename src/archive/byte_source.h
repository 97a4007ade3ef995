#pragma once
// Where archive readers take their bytes from: sequential streams (tar, gzip) and random
// access (ZIP), over a file or, for tests and fuzzing, over memory.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "base/unique_fd.h"

namespace tavrin::archive {

struct ReadResult {
  std::size_t count = 0;             // bytes delivered; 0 means the end of the data
  std::optional<std::string> error;  // set when the read failed
  bool failed() const { return error.has_value(); }
};

// A sequential stream of bytes.
class ByteSource {
 public:
  virtual ~ByteSource() = default;
  // Up to `size` bytes (at least one unless at the end or failed).
  virtual ReadResult read(char* buffer, std::size_t size) = 0;
};

// Bytes addressed by offset.
class RandomSource {
 public:
  virtual ~RandomSource() = default;
  virtual std::uint64_t size() const = 0;
  // Up to `size` bytes at `offset`; fewer only at the end of the data.
  virtual ReadResult read_at(std::uint64_t offset, char* buffer, std::size_t size) = 0;
};

// Reads an open file from its current position; the system's text on failure.
class FileSource final : public ByteSource {
 public:
  explicit FileSource(int fd) : fd_(fd) {}
  ReadResult read(char* buffer, std::size_t size) override;

 private:
  int fd_;
};

// Reads an open file by offset; its size is taken once.
class FileRandomSource final : public RandomSource {
 public:
  FileRandomSource(int fd, std::uint64_t size) : fd_(fd), size_(size) {}
  std::uint64_t size() const override { return size_; }
  ReadResult read_at(std::uint64_t offset, char* buffer, std::size_t size) override;

 private:
  int fd_;
  std::uint64_t size_;
};

class MemorySource final : public ByteSource, public RandomSource {
 public:
  explicit MemorySource(std::string_view bytes) : bytes_(bytes) {}
  ReadResult read(char* buffer, std::size_t size) override;
  std::uint64_t size() const override { return bytes_.size(); }
  ReadResult read_at(std::uint64_t offset, char* buffer, std::size_t size) override;

 private:
  std::string_view bytes_;
  std::size_t position_ = 0;
};

}  // namespace tavrin::archive
