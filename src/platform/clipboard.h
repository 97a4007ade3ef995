#pragma once
// The system clipboard (the CLIPBOARD selection, never PRIMARY). Created once at start-up;
// every method runs on the GUI thread.
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "platform/subscription.h"

namespace tavrin::platform {

class ClipboardService {
 public:
  virtual ~ClipboardService() = default;

  // The clipboard's text, or nullopt when it holds no text, an empty text, or an offer that
  // asks clipboard monitors to ignore it (a password manager's hint). A text ends at its
  // first NUL; it is valid UTF-8.
  virtual std::optional<std::string> read_text() = 0;

  // Replaces the clipboard's contents by `text`; true when the program now owns the
  // clipboard with that text.
  virtual bool write_text(std::string_view text) = 0;

  // Calls `on_change` on the GUI thread after every change of the clipboard, the program's
  // own writes included, until the subscription ends. Any number of subscribers, each called
  // in the order they subscribed.
  [[nodiscard]] virtual Subscription subscribe(std::function<void()> on_change) = 0;
};

}  // namespace tavrin::platform
