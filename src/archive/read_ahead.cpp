/*
 * Hands a source's bytes from a helper thread to one caller through a queue of blocks. The helper
 * fills a block without holding the mutex and queues it; the caller copies out of the front block
 * and returns it for reuse. One condition variable serves both directions: room in the queue and
 * blocks to read.
 */
#include "archive/read_ahead.h"

#include <cstring>

namespace tavrin::archive {

namespace {
constexpr std::size_t kBlockSize = 256 << 10;
// Up to 4 blocks of 256 KiB, 1 MiB in all, wait in the queue.
constexpr std::size_t kBlocksAhead = 4;
}  // namespace

ReadAhead::ReadAhead(ByteSource& source) : source_(source) {
  // Started in the body, when all members exist, since run() uses them at once.
  thread_ = std::thread([this] { run(); });
}

ReadAhead::~ReadAhead() {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    // Set under the mutex, or the helper could miss the wake-up between testing and sleeping. The
    // join still waits for the block being filled.
    stopping_ = true;
  }
  changed_.notify_all();
  thread_.join();
}

void ReadAhead::run() {
  while (true) {
    Block block;
    {
      std::unique_lock<std::mutex> lock(mutex_);
      changed_.wait(lock, [this] { return stopping_ || ready_.size() < kBlocksAhead; });
      if (stopping_) return;
      if (!spare_.empty()) {
        block = std::move(spare_.back());
        spare_.pop_back();
      }
    }
    block.data.resize(kBlockSize);
    block.size = 0;
    block.error.reset();
    block.last = false;
    while (block.size < kBlockSize) {
      ReadResult got = source_.read(block.data.data() + block.size, kBlockSize - block.size);
      if (got.failed()) {
        // Bytes read before the failure stay in the block, so the caller gets them first.
        block.error = std::move(got.error);
        break;
      }
      if (got.count == 0) {
        block.last = true;
        break;
      }
      block.size += got.count;
    }
    const bool done = block.error || block.last;
    {
      std::lock_guard<std::mutex> lock(mutex_);
      ready_.push_back(std::move(block));
    }
    changed_.notify_all();
    if (done) return;
  }
}

ReadResult ReadAhead::read(char* buffer, std::size_t size) {
  while (true) {
    if (have_current_) {
      if (current_used_ < current_.size) {
        const std::size_t n = std::min(size, current_.size - current_used_);
        std::memcpy(buffer, current_.data.data() + current_used_, n);
        current_used_ += n;
        return ReadResult{n, std::nullopt};
      }
      // The final block is never recycled: the helper has ended, and waiting for another block
      // would hang. Later reads repeat this answer.
      if (current_.error) return ReadResult{0, current_.error};
      if (current_.last) return ReadResult{};
      std::lock_guard<std::mutex> lock(mutex_);
      spare_.push_back(std::move(current_));
      have_current_ = false;
    }
    if (size == 0) return ReadResult{};
    std::unique_lock<std::mutex> lock(mutex_);
    changed_.wait(lock, [this] { return !ready_.empty(); });
    current_ = std::move(ready_.front());
    ready_.pop_front();
    current_used_ = 0;
    have_current_ = true;
    lock.unlock();
    changed_.notify_all();
  }
}

}  // namespace tavrin::archive
