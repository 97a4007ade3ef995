#pragma once
// The clipboard on X11. Reading: our own xcb reader on a connection of the reading thread
// (the GUI thread never waits on itself: while the program owns the clipboard, the GUI thread
// answers from the program's own copy). Watching: XFixes owner-change events on the listener's
// own connection and thread, which also reads each new text there. Writing: QClipboard on the
// GUI thread.
#include <QObject>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "platform/clipboard.h"

namespace tavrin::platform::x11 {

class X11ClipboardService final : public QObject, public ClipboardService {
  Q_OBJECT
 public:
  // GUI thread, on an X11 display, after the application object exists.
  X11ClipboardService();
  ~X11ClipboardService() override;  // ends the listener

  base::Result<std::string> read_text() override;
  base::Result<base::Done> write_text(std::string_view text) override;
  Subscription subscribe(ChangeHandler on_change) override;

 private:
  struct Listener;

  // Whether `window` was made by the GUI's X connection (the toolkit's clipboard owner).
  bool ours(uint32_t window) const { return window != 0 && (window & ~own_id_mask_) == own_id_base_; }
  std::optional<std::string> own_copy() const;

  // The subscribers, shared with their subscriptions, which may outlive the service.
  struct Handlers;

  uint32_t own_id_base_ = 0, own_id_mask_ = 0;
  std::shared_ptr<Handlers> handlers_;
  std::unique_ptr<Listener> listener_;  // started by the first subscriber; ends first
};

}  // namespace tavrin::platform::x11
