#pragma once
// `picker_active` and the one picker thread, as one atomic word: whether a run is active, the
// run's generation, and whether the picker thread exists. Every change is one compare-exchange,
// so exactly one of stop, Escape or a pick ends a run (and only that one emits), and at most
// one picker thread exists at any time: a run begun while the thread still winds down is taken
// over by that thread instead of a second one.
#include <atomic>
#include <cstdint>
#include <optional>

namespace tavrin::picker {

class PickerState {
 public:
  // `picker_active`: true while a run is active.
  bool active() const { return (word_.load() & kActive) != 0; }

  enum class Begin {
    AlreadyActive,  // a run is active: nothing changed
    TakenOver,      // a new run is active; the picker thread that exists runs it
    NeedsThread,    // a new run is active and no picker thread exists: the caller starts one
  };
  // Makes a new run active unless one is.
  Begin begin();

  // Ends the active run; true when this call ended it (then the caller emits the cancel),
  // false when none was active.
  bool stop();

  // The picker thread's view. The active run's generation (never 0), or nullopt.
  std::optional<std::uint64_t> active_run() const;
  // Ends run `generation` if it is still the active one; true when this call ended it.
  bool finish(std::uint64_t generation);
  // The thread ends: true when no run is active, and the thread is then marked gone; false
  // when a run is active (the thread must run it instead).
  bool retire();
  // The thread ends because the program does: no run stays active, no thread is marked.
  void abandon();

 private:
  static constexpr std::uint64_t kActive = 1, kThread = 2, kGenerationStep = 4;
  std::atomic<std::uint64_t> word_{0};
};

}  // namespace tavrin::picker
