/*
 * Implements the run and thread transitions as lock-free retry loops on one word. Each loop tests
 * the bits, then swaps; a failed swap reloads the word, so the test is repeated on current data.
 */
#include "picker/picker_state.h"

namespace tavrin::picker {

PickerState::Begin PickerState::begin() {
  std::uint64_t word = word_.load();
  for (;;) {
    if (word & kActive) return Begin::AlreadyActive;
    // From 0 this gives 4|1|2 = 7, generation 7/4 = 1. Stopping leaves 6; the next begin gives 8|3
    // = 11, generation 2.
    const std::uint64_t next = ((word & ~(kActive | kThread)) + kGenerationStep) | kActive | kThread;
    if (word_.compare_exchange_weak(word, next)) return (word & kThread) ? Begin::TakenOver : Begin::NeedsThread;
  }
}

bool PickerState::stop() {
  std::uint64_t word = word_.load();
  for (;;) {
    if (!(word & kActive)) return false;
    if (word_.compare_exchange_weak(word, word & ~kActive)) return true;
  }
}

std::optional<std::uint64_t> PickerState::active_run() const {
  const std::uint64_t word = word_.load();
  if (!(word & kActive)) return std::nullopt;
  return word / kGenerationStep;
}

bool PickerState::finish(std::uint64_t generation) {
  std::uint64_t word = word_.load();
  for (;;) {
    if (!(word & kActive) || word / kGenerationStep != generation) return false;
    if (word_.compare_exchange_weak(word, word & ~kActive)) return true;
  }
}

bool PickerState::retire() {
  std::uint64_t word = word_.load();
  for (;;) {
    if (word & kActive) return false;
    // If a run begins after the test, this swap fails and the next pass returns false.
    if (word_.compare_exchange_weak(word, word & ~kThread)) return true;
  }
}

void PickerState::abandon() { word_.fetch_and(~(kActive | kThread)); }

}  // namespace tavrin::picker
