#pragma once
// The clipboard history's process-wide state: the history behind its lock, the recording switch,
// the skip flag for the program's own writes, and the one recorder that writes changes in order.
#include <atomic>
#include <functional>

#include "clipboard/clip_history.h"
#include "base/serial_worker.h"
#include "platform/subscription.h"

namespace tavrin::clipboard {

struct ClipboardState {
  ClipboardState();  // clipboard.json in the data folder
  explicit ClipboardState(ClipHistory::FilePath file) : history(std::move(file)) {}

  ClipHistory history;
  std::atomic<bool> enabled{true};
  std::atomic<bool> skip_next{false};
  // Destroyed before the history: queued records finish while it exists.
  base::SerialWorker recorder;
  // The listener's subscription to the clipboard's changes; ends first.
  platform::Subscription listening;
};

}  // namespace tavrin::clipboard
