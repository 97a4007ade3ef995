#pragma once
// Reads a sequential source on a second thread, a few blocks ahead of the caller, so that
// decompression overlaps with writing the files. The caller sees the same bytes and the same
// failure at the same place in the stream as from the source itself.
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "archive/byte_source.h"

namespace tavrin::archive {

class ReadAhead final : public ByteSource {
 public:
  // `source` is read only by the helper thread from now on, until this object is gone.
  explicit ReadAhead(ByteSource& source);
  ~ReadAhead() override;
  ReadAhead(const ReadAhead&) = delete;
  ReadAhead& operator=(const ReadAhead&) = delete;

  ReadResult read(char* buffer, std::size_t size) override;

 private:
  struct Block {
    std::vector<char> data;
    std::size_t size = 0;
    std::optional<std::string> error;  // the source failed after `size` bytes
    bool last = false;                 // the source ended after this block
  };

  void run();

  ByteSource& source_;
  std::mutex mutex_;
  std::condition_variable changed_;
  std::deque<Block> ready_;      // filled, waiting for the caller
  std::vector<Block> spare_;     // emptied, for reuse
  bool stopping_ = false;
  Block current_;                // being read by the caller
  std::size_t current_used_ = 0;
  bool have_current_ = false;
  bool finished_ = false;
  std::thread thread_;
};

}  // namespace tavrin::archive
