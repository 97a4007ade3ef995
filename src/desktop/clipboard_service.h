#pragma once
// The system clipboard (the CLIPBOARD selection, never PRIMARY). Created once at start-up;
// every method runs on the GUI thread.
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace tavrin::desktop {

class ClipboardService {
 public:
  virtual ~ClipboardService() = default;

  // The clipboard's text, or nullopt when it holds no text, an empty text, or an offer that
  // asks clipboard monitors to ignore it (a password manager's hint).
  virtual std::optional<std::string> read_text() = 0;

  // Replaces the clipboard's contents by `text`; true when the program now owns the
  // clipboard with that text.
  virtual bool write_text(std::string_view text) = 0;

  // `handler` is called on the GUI thread after every change of the clipboard, the
  // program's own writes included.
  virtual void set_change_handler(std::function<void()> handler) = 0;
};

}  // namespace tavrin::desktop
