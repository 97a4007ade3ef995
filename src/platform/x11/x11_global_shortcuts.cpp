#include "platform/x11/x11_global_shortcuts.h"

#include "platform/shortcut_messages.h"
#include "platform/accelerator.h"

#include <QByteArray>
#include <QGuiApplication>
#include <xcb/xcb.h>
#include <xcb/xcb_keysyms.h>
// xkb.h names a field "explicit", a C++ keyword.
#define explicit xkb_explicit
#include <xcb/xkb.h>
#undef explicit

#include <cstdlib>
#include <memory>

namespace tavrin::platform::x11 {

namespace {

constexpr std::uint32_t kNumLockKeysym = 0xff7f;

template <typename T>
using XcbReply = std::unique_ptr<T, decltype(&std::free)>;

}  // namespace

// The key server side: grabs on the root window and the keymap lookup, all on Qt's connection.
// The keymap is read afresh for every registration instead of being kept and refreshed on
// MappingNotify: a layout loaded through XKB may reach an XKB-aware connection such as Qt's as
// XKB events only, so a kept copy could go stale unnoticed. Registrations are rare.
class XcbKeyGrabber final : public KeyGrabber {
 public:
  XcbKeyGrabber(xcb_connection_t* connection, xcb_window_t root) : c_(connection), root_(root) {}

  xcb_window_t root() const { return root_; }

  // The connection is about to close: the server drops the grabs with it.
  void detach() { c_ = nullptr; }

  std::uint8_t keycode_for(std::uint32_t keysym) override {
    const auto codes = keycodes_for(keysym);
    return codes ? codes.get()[0] : 0;
  }

  // CapsLock, and the modifier bit NumLock sits on in the modifier mapping.
  std::uint16_t lock_modifiers() override {
    const auto numlock = keycodes_for(kNumLockKeysym);
    if (!c_ || !numlock) return kLockMask;
    XcbReply<xcb_get_modifier_mapping_reply_t> map(
        xcb_get_modifier_mapping_reply(c_, xcb_get_modifier_mapping(c_), nullptr), &std::free);
    if (!map) return kLockMask;
    const xcb_keycode_t* codes = xcb_get_modifier_mapping_keycodes(map.get());
    const int per_modifier = map->keycodes_per_modifier;
    for (int mod = 0; mod < 8; ++mod) {
      for (int i = 0; i < per_modifier; ++i) {
        const xcb_keycode_t code = codes[mod * per_modifier + i];
        if (code == 0) continue;
        for (const xcb_keycode_t* n = numlock.get(); *n != 0; ++n) {
          if (*n == code) return static_cast<std::uint16_t>(kLockMask | (1u << mod));
        }
      }
    }
    return kLockMask;
  }

  std::vector<GrabResult> grab(std::uint8_t keycode, std::span<const std::uint16_t> masks) override {
    if (!c_) return std::vector<GrabResult>(masks.size(), {GrabStatus::Failed, 0});
    // Checked requests: an error comes back here instead of going to the default handler.
    std::vector<xcb_void_cookie_t> cookies;
    for (const auto mask : masks) {
      // owner_events 0: the press goes to the root window even when one of our windows has
      // the focus, so it never reaches the page as typing.
      cookies.push_back(xcb_grab_key_checked(c_, 0, root_, mask, keycode, XCB_GRAB_MODE_ASYNC,
                                             XCB_GRAB_MODE_ASYNC));
    }
    std::vector<GrabResult> out;
    for (const auto cookie : cookies) {
      XcbReply<xcb_generic_error_t> error(xcb_request_check(c_, cookie), &std::free);
      if (!error) {
        out.push_back({GrabStatus::Grabbed, 0});
      } else if (error->error_code == XCB_ACCESS) {
        out.push_back({GrabStatus::TakenByOther, error->error_code});
      } else {
        out.push_back({GrabStatus::Failed, error->error_code});
      }
    }
    return out;
  }

  void ungrab(std::uint8_t keycode, std::span<const std::uint16_t> masks) override {
    if (!c_ || masks.empty()) return;
    for (const auto mask : masks) xcb_ungrab_key(c_, keycode, root_, mask);
    xcb_flush(c_);
  }

 private:
  // Every key code that gives `keysym`, ended by 0; null when none does.
  XcbReply<xcb_keycode_t> keycodes_for(std::uint32_t keysym) {
    if (!c_) return {nullptr, &std::free};
    std::unique_ptr<xcb_key_symbols_t, decltype(&xcb_key_symbols_free)> symbols(
        xcb_key_symbols_alloc(c_), &xcb_key_symbols_free);
    if (!symbols) return {nullptr, &std::free};
    return {xcb_key_symbols_get_keycode(symbols.get(), keysym), &std::free};
  }

  xcb_connection_t* c_;
  xcb_window_t root_;
};

namespace {

// Asks the server to repeat a held key as presses alone. Without it a repeat is a release and a
// press with one time stamp, and on a busy machine the press can arrive after the release was
// already let through as the end of the stroke.
void request_detectable_auto_repeat(xcb_connection_t* c) {
  XcbReply<xcb_xkb_use_extension_reply_t> xkb(
      xcb_xkb_use_extension_reply(c, xcb_xkb_use_extension(c, XCB_XKB_MAJOR_VERSION,
                                                           XCB_XKB_MINOR_VERSION),
                                  nullptr),
      &std::free);
  if (!xkb || !xkb->supported) return;
  const std::uint32_t flag = XCB_XKB_PER_CLIENT_FLAG_DETECTABLE_AUTO_REPEAT;
  std::free(xcb_xkb_per_client_flags_reply(
      c, xcb_xkb_per_client_flags(c, XCB_XKB_ID_USE_CORE_KBD, flag, flag, 0, 0, 0), nullptr));
}

}  // namespace

X11GlobalShortcuts::X11GlobalShortcuts() {
  auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
  if (!x11 || !x11->connection()) return;
  xcb_connection_t* c = x11->connection();
  const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
  request_detectable_auto_repeat(c);
  grabber_ = std::make_unique<XcbKeyGrabber>(c, root);
  registry_ = std::make_unique<ShortcutRegistry>(*grabber_);
  qGuiApp->installNativeEventFilter(this);
}

X11GlobalShortcuts::~X11GlobalShortcuts() {
  // Past the application's end its connection is going away; nothing is left to give back.
  if (grabber_ && !qGuiApp) grabber_->detach();
}

base::Result<base::Done> X11GlobalShortcuts::register_shortcut(std::string_view accelerator,
                                                               ShortcutHandler handler) {
  if (!registry_) {
    const auto parsed = parse_accelerator(accelerator);
    if (const auto* failure = std::get_if<base::Failure>(&parsed)) return *failure;
    const QString platform = qGuiApp ? QGuiApplication::platformName() : QStringLiteral("none");
    return base::Failure{shortcut_messages::needs_x11(platform.toStdString())};
  }
  auto added = registry_->add(accelerator, std::move(handler));
  if (auto* failure = std::get_if<base::Failure>(&added)) return std::move(*failure);
  return base::Done{};
}

base::Result<base::Done> X11GlobalShortcuts::unregister_shortcut(std::string_view accelerator) {
  if (!registry_) return base::Failure{shortcut_messages::not_registered(accelerator)};
  return registry_->remove(accelerator);
}

bool X11GlobalShortcuts::nativeEventFilter(const QByteArray& event_type, void* message, qintptr*) {
  if (event_type != "xcb_generic_event_t" || !grabber_) return false;
  auto* event = static_cast<xcb_generic_event_t*>(message);
  const std::uint8_t kind = event->response_type & 0x7f;
  if (kind != XCB_KEY_PRESS && kind != XCB_KEY_RELEASE) return false;
  // Press and release events share one layout.
  const auto* key = reinterpret_cast<const xcb_key_press_event_t*>(event);
  if (key->event != grabber_->root()) return false;

  auto step = tracker_.feed({kind == XCB_KEY_PRESS, key->detail, key->state, key->time},
                            [this](std::uint8_t keycode, std::uint16_t state) {
                              return registry_->match(keycode, state);
                            });
  if (!step.notices.empty()) deliver_later(std::move(step.notices), key->time);
  if (tracker_.release_waiting() && !flush_posted_) {
    // Runs once the events read with this one are handled: an auto-repeat press would be
    // among them.
    flush_posted_ = true;
    QMetaObject::invokeMethod(
        this,
        [this] {
          flush_posted_ = false;
          deliver(tracker_.flush(), 0);
        },
        Qt::QueuedConnection);
  }
  // A press also goes on to the toolkit, which takes its time as the latest user input (a
  // window that a handler shows then carries that time to the window manager, which lets it
  // take the focus). Nothing else happens to it there: no window of ours is the root window.
  return step.consumed && kind != XCB_KEY_PRESS;
}

void X11GlobalShortcuts::deliver_later(std::vector<ShortcutNotice> notices, std::uint32_t time) {
  // Handlers run from the event loop, not inside the toolkit's event processing.
  QMetaObject::invokeMethod(
      this, [this, notices = std::move(notices), time] { deliver(notices, time); }, Qt::QueuedConnection);
}

void X11GlobalShortcuts::deliver(const std::vector<ShortcutNotice>& notices, std::uint32_t time) {
  for (const auto& notice : notices) {
    if (const auto handler = registry_->handler(notice.id)) {
      event_time_ = time;
      handler(notice.state);
      event_time_ = 0;
    }
  }
}

}  // namespace tavrin::platform::x11
