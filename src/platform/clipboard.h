#pragma once
// The system clipboard (the CLIPBOARD selection, never PRIMARY). Created once at start-up on
// the GUI thread.
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "platform/subscription.h"

namespace tavrin::platform {

class ClipboardService {
 public:
  virtual ~ClipboardService() = default;

  // The clipboard's text, or nullopt when it holds no text, an empty text, an offer that asks
  // clipboard monitors to ignore it (a password manager's hint), or when its owner does not
  // answer in time. The text's bytes are taken as they are (a leading U+FEFF stays), end at
  // their first NUL, and come back as valid UTF-8. Any thread: the read runs on a connection of
  // the calling thread and waits at most a few seconds for the owner.
  virtual std::optional<std::string> read_text() = 0;

  // Replaces the clipboard's contents by `text`; true when the program now owns the
  // clipboard with that text. GUI thread.
  virtual bool write_text(std::string_view text) = 0;

  // After every change of the clipboard (the program's own writes included) calls `on_change`
  // with the text then on it, as read_text reads it. Called on the clipboard listener's own
  // thread, never the GUI thread, one change at a time and in order, until the subscription
  // ends. Any number of subscribers, called in the order they subscribed.
  using ChangeHandler = std::function<void(std::optional<std::string> text)>;
  [[nodiscard]] virtual Subscription subscribe(ChangeHandler on_change) = 0;
};

}  // namespace tavrin::platform
