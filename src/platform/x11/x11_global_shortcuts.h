#pragma once
// Global shortcuts as X11 key grabs on the root window, over the GUI's own X connection.
#include "platform/global_shortcuts.h"
#include "platform/shortcut_key_tracker.h"
#include "platform/shortcut_registry.h"

#include <QAbstractNativeEventFilter>
#include <QObject>

#include <memory>
#include <vector>

namespace tavrin::platform::x11 {

class XcbKeyGrabber;

// Create it once, on the GUI thread, after the QGuiApplication and destroy it before that
// application goes. Without an X11 display (another windowing platform) every registration
// fails with a text that says so. Grabs are given back when it is destroyed.
class X11GlobalShortcuts final : public QObject,
                                 public GlobalShortcuts,
                                 private QAbstractNativeEventFilter {
 public:
  X11GlobalShortcuts();
  ~X11GlobalShortcuts() override;

  base::Result<base::Done> register_shortcut(std::string_view accelerator,
                                             ShortcutHandler handler) override;
  base::Result<base::Done> unregister_shortcut(std::string_view accelerator) override;
  std::uint32_t event_time() const override { return event_time_; }

 private:
  bool nativeEventFilter(const QByteArray& event_type, void* message, qintptr* result) override;
  // `time`: the X server time of the key event that gave the notices.
  void deliver_later(std::vector<ShortcutNotice> notices, std::uint32_t time);
  void deliver(const std::vector<ShortcutNotice>& notices, std::uint32_t time);

  std::unique_ptr<XcbKeyGrabber> grabber_;      // null without an X11 display
  std::unique_ptr<ShortcutRegistry> registry_;  // destroyed before grabber_: it ungrabs through it
  ShortcutKeyTracker tracker_;
  bool flush_posted_ = false;
  std::uint32_t event_time_ = 0;  // while handlers run
};

}  // namespace tavrin::platform::x11
