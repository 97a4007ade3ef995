#include "platform/x11/x11_input.h"

#include <xcb/xcb.h>
#include <xcb/xcb_keysyms.h>

#include <cstdlib>
#include <map>
#include <memory>
#include <vector>

#include "platform/x11/xcb_util.h"

namespace tavrin::platform::x11 {

namespace {

class X11InputSource final : public InputSource {
 public:
  X11InputSource() : connection_(connect_display()) {
    if (connection_) root_ = root_window(connection_.get());
  }

  std::optional<PointerState> pointer() override {
    xcb_connection_t* c = connection_.get();
    if (!c) return std::nullopt;
    Reply<xcb_query_pointer_reply_t> reply(xcb_query_pointer_reply(c, xcb_query_pointer(c, root_), nullptr));
    if (!reply) return std::nullopt;
    return PointerState{{reply->root_x, reply->root_y},
                        (reply->mask & XCB_KEY_BUT_MASK_BUTTON_1) != 0,
                        (reply->mask & XCB_KEY_BUT_MASK_BUTTON_3) != 0};
  }

  std::optional<bool> key_down(std::uint32_t keysym) override {
    xcb_connection_t* c = connection_.get();
    if (!c) return std::nullopt;
    const std::vector<xcb_keycode_t>& codes = keycodes(c, keysym);
    if (codes.empty()) return std::nullopt;
    Reply<xcb_query_keymap_reply_t> map(xcb_query_keymap_reply(c, xcb_query_keymap(c), nullptr));
    if (!map) return std::nullopt;
    for (const xcb_keycode_t code : codes) {
      if (map->keys[code / 8] & (1u << (code % 8))) return true;
    }
    return false;
  }

 private:
  Connection connection_;
  xcb_window_t root_ = XCB_WINDOW_NONE;
  // The key codes that give `keysym`, looked up once: the lookup walks the whole keyboard
  // mapping, which costs more than the keymap query itself on a thread that polls every tick.
  // (The mapping is the one read at the first lookup, as xcb_key_symbols keeps it anyway.)
  const std::vector<xcb_keycode_t>& keycodes(xcb_connection_t* c, std::uint32_t keysym) {
    const auto found = keycodes_.find(keysym);
    if (found != keycodes_.end()) return found->second;
    if (!symbols_) symbols_.reset(xcb_key_symbols_alloc(c));
    if (!symbols_) return none_;
    std::vector<xcb_keycode_t>& out = keycodes_[keysym];
    Reply<xcb_keycode_t> codes(xcb_key_symbols_get_keycode(symbols_.get(), keysym));
    for (const xcb_keycode_t* code = codes.get(); code && *code != 0; ++code) out.push_back(*code);
    return out;
  }

  std::unique_ptr<xcb_key_symbols_t, decltype(&xcb_key_symbols_free)> symbols_{nullptr, &xcb_key_symbols_free};
  std::map<std::uint32_t, std::vector<xcb_keycode_t>> keycodes_;
  const std::vector<xcb_keycode_t> none_;
};

}  // namespace

std::unique_ptr<InputSource> X11InputSources::open() { return std::make_unique<X11InputSource>(); }

}  // namespace tavrin::platform::x11
