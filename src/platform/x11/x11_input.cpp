#include "platform/x11/x11_input.h"

#include <xcb/xcb.h>
#include <xcb/xcb_keysyms.h>
#include <xcb/xinput.h>

#include <cstdlib>
#include <deque>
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
    PointerState state{{reply->root_x, reply->root_y},
                       (reply->mask & XCB_KEY_BUT_MASK_BUTTON_1) != 0,
                       (reply->mask & XCB_KEY_BUT_MASK_BUTTON_3) != 0};
    if (current_) {
      state.left = current_->left;
      state.right = current_->right;
    }
    return state;
  }

  bool await_buttons(base::Timing& timing, std::chrono::milliseconds tick) override {
    xcb_connection_t* c = connection_.get();
    if (!c || !watching_buttons()) return timing.sleep(tick);
    for (;;) {
      take_button_events();
      if (!pending_.empty()) {
        current_ = pending_.front();
        pending_.pop_front();
        return true;
      }
      if (xcb_connection_has_error(c)) return timing.sleep(tick);
      if (!timing.wait_readable(xcb_get_file_descriptor(c))) return false;
    }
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
  struct Buttons {
    bool left = false;
    bool right = false;
  };

  Connection connection_;
  xcb_window_t root_ = XCB_WINDOW_NONE;
  // Raw button events of the whole desktop, asked for at the first wait (XInput 2.1 sends
  // them to the root whatever grabs are active); nullopt until asked, false when refused.
  std::optional<bool> watching_;
  std::uint8_t xinput_opcode_ = 0;
  std::vector<std::uint8_t> button_map_;  // physical button - 1 -> logical button
  Buttons down_;
  std::deque<Buttons> pending_;
  std::optional<Buttons> current_;

  bool watching_buttons() {
    if (watching_) return *watching_;
    watching_ = false;
    xcb_connection_t* c = connection_.get();
    const xcb_query_extension_reply_t* ext = xcb_get_extension_data(c, &xcb_input_id);
    if (!ext || !ext->present) return false;
    Reply<xcb_input_xi_query_version_reply_t> version(
        xcb_input_xi_query_version_reply(c, xcb_input_xi_query_version(c, 2, 2), nullptr));
    if (!version || (version->major_version < 2 || (version->major_version == 2 && version->minor_version < 1))) {
      return false;
    }
    struct {
      xcb_input_event_mask_t head;
      std::uint32_t bits;
    } mask{{XCB_INPUT_DEVICE_ALL_MASTER, 1},
           XCB_INPUT_XI_EVENT_MASK_RAW_BUTTON_PRESS | XCB_INPUT_XI_EVENT_MASK_RAW_BUTTON_RELEASE};
    if (Reply<xcb_generic_error_t> error(xcb_request_check(c, xcb_input_xi_select_events_checked(c, root_, 1, &mask.head)));
        error) {
      return false;
    }
    xinput_opcode_ = ext->major_opcode;
    Reply<xcb_get_pointer_mapping_reply_t> mapping(xcb_get_pointer_mapping_reply(c, xcb_get_pointer_mapping(c), nullptr));
    if (mapping) {
      const std::uint8_t* map = xcb_get_pointer_mapping_map(mapping.get());
      button_map_.assign(map, map + xcb_get_pointer_mapping_map_length(mapping.get()));
    }
    // Events from here on change the buttons as the server has them now. A button already
    // held counts as a change, so that a press made before the thread got here is not lost.
    if (Reply<xcb_query_pointer_reply_t> now{xcb_query_pointer_reply(c, xcb_query_pointer(c, root_), nullptr)}) {
      down_ = {(now->mask & XCB_KEY_BUT_MASK_BUTTON_1) != 0, (now->mask & XCB_KEY_BUT_MASK_BUTTON_3) != 0};
      if (down_.left || down_.right) pending_.push_back(down_);
    }
    watching_ = true;
    return true;
  }

  // Queues the buttons after each raw press or release already received, without waiting.
  void take_button_events() {
    xcb_connection_t* c = connection_.get();
    while (Reply<xcb_generic_event_t> event{xcb_poll_for_event(c)}) {
      if ((event->response_type & 0x7f) != XCB_GE_GENERIC) continue;
      const auto* generic = reinterpret_cast<const xcb_ge_generic_event_t*>(event.get());
      if (generic->extension != xinput_opcode_) continue;
      const bool press = generic->event_type == XCB_INPUT_RAW_BUTTON_PRESS;
      if (!press && generic->event_type != XCB_INPUT_RAW_BUTTON_RELEASE) continue;
      const std::uint32_t physical = reinterpret_cast<const xcb_input_raw_button_press_event_t*>(event.get())->detail;
      const std::uint32_t logical =
          physical >= 1 && physical <= button_map_.size() ? button_map_[physical - 1] : physical;
      if (logical == 1) down_.left = press;
      else if (logical == 3) down_.right = press;
      else continue;
      pending_.push_back(down_);
    }
  }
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
