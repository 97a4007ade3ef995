#pragma once
// The system clipboard (the CLIPBOARD selection, never PRIMARY). Created once at start-up on
// the GUI thread.
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "base/result.h"
#include "platform/subscription.h"

namespace tavrin::platform {

// Why a write failed: another program kept the clipboard.
inline constexpr char kClipboardNotTaken[] = "the clipboard could not be taken";

class ClipboardService {
 public:
  virtual ~ClipboardService() = default;

  // The clipboard's text; an empty text when it holds none, or an offer that asks clipboard
  // monitors to ignore it (a password manager's hint). A failure when the clipboard cannot be
  // read: no X display, or an owner that does not answer in time. The text's bytes are taken as they are (a leading U+FEFF stays), end at
  // their first NUL, and come back as valid UTF-8. Any thread: the read runs on a connection of
  // the calling thread and waits at most a few seconds for the owner.
  virtual base::Result<std::string> read_text() = 0;

  // Replaces the clipboard's contents by `text`; done when the program now owns the
  // clipboard with that text. GUI thread.
  virtual base::Result<base::Done> write_text(std::string_view text) = 0;

  // After every change of the clipboard (the program's own writes included) calls `on_change`
  // with the text then on it, as read_text reads it (nullopt when there is none or the read
  // failed). Called on the clipboard listener's own
  // thread, never the GUI thread, one change at a time and in order, until the subscription
  // ends. Any number of subscribers, called in the order they subscribed.
  using ChangeHandler = std::function<void(std::optional<std::string> text)>;
  [[nodiscard]] virtual Subscription subscribe(ChangeHandler on_change) = 0;
};

// What a read tells the clipboard's subscribers: its text, nullopt when there is none or the
// read failed.
inline std::optional<std::string> changed_text(base::Result<std::string> read) {
  auto* text = std::get_if<std::string>(&read);
  if (!text || text->empty()) return std::nullopt;
  return std::move(*text);
}

}  // namespace tavrin::platform
