#pragma once
// The ring toolbar's process-wide state. Each item has its own lock or is atomic, and a lock
// is held only while its value is read or replaced, so no code path ever holds two.
#include <atomic>
#include <cstdint>
#include <mutex>
#include <optional>
#include <string>
#include <utility>

#include "platform/screens.h"

namespace tavrin::windows {

// One value behind its own lock.
template <typename T>
class Locked {
 public:
  T get() const {
    std::lock_guard lock(mutex_);
    return value_;
  }
  void set(T value) {
    std::lock_guard lock(mutex_);
    value_ = std::move(value);
  }

 private:
  mutable std::mutex mutex_;
  T value_{};
};

struct RingState {
  Locked<std::string> view;                         // "ring", "panel" or "file"; empty before the first showing
  Locked<std::optional<std::string>> file_path;     // the file last given to ring_open_convert
  Locked<std::optional<std::string>> hotkey;        // the shortcut text that registered at start-up
  Locked<std::optional<std::string>> hotkey_error;  // when none did: the last candidate's error
  std::atomic<std::uint64_t> seq{0};                // showings
  std::atomic<std::uint64_t> file_seq{0};           // accepted ring_open_convert calls
  Locked<platform::Point> anchor;                   // the cursor at the last showing
};

}  // namespace tavrin::windows
