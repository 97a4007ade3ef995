#include "windows/ring.h"

#include <sys/stat.h>

#include <chrono>
#include <cmath>
#include <string>

#include "base/console.h"
#include "base/language.h"
#include "windows/ring_geometry.h"
#include "windows/ring_watch.h"

namespace tavrin::windows {

using namespace std::chrono_literals;

namespace {

constexpr auto kShownDelay = 80ms;
constexpr auto kWatchTick = 40ms;

// Whether `path` names a regular file itself: a link to one is not, nor a path that cannot be
// inspected. A path holding U+0000 would name another file once it reached the system.
bool is_regular_file_itself(const std::string& path) {
  if (path.find('\0') != std::string::npos) return false;
  struct stat st {};
  return ::lstat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

// The cursor as the calling thread reads it on a connection of its own; (0, 0) when it
// cannot be read.
platform::Point cursor(Desktop& desktop) {
  const auto source = desktop.input.open();
  const auto pointer = source ? source->pointer() : std::nullopt;
  return pointer ? pointer->position : platform::Point{};
}

}  // namespace

void set_ring_view(Desktop& desktop, std::string view) { desktop.state.ring.view.set(std::move(view)); }

void show_ring(Desktop& desktop, RingFocus focus) {
  const auto ring = desktop.windows.window("ring");
  if (!ring) return;
  desktop.state.ring.anchor.set(cursor(desktop));
  set_ring_view(desktop, "ring");
  desktop.state.ring.seq.fetch_add(1);
  place_ring(desktop, kRingSize, kRingSize);
  if (!focus.take) {
    ring->show(platform::Activation::NoActivate);
  } else if (focus.user_time != 0) {
    ring->show_for_input(focus.user_time);
  } else {
    ring->show(platform::Activation::Activate);
    ring->focus();
  }
  run_timed(desktop, [&desktop](base::Timing& timing) {
    if (timing.sleep(kShownDelay)) desktop.events.emit("ring://shown", nullptr);
  });
}

void place_ring(Desktop& desktop, double width, double height) {
  const auto ring = desktop.windows.window("ring");
  if (!ring) return;
  // A NaN would reach the window system as no size at all (a 1 x 1 window).
  if (!std::isnan(width) && !std::isnan(height)) ring->set_logical_size(width, height);
  const platform::Point anchor = desktop.state.ring.anchor.get();
  const auto monitor = ring_monitor(desktop.screens.monitors(), anchor);
  if (!monitor) return;
  ring->set_position(ring_position(*monitor, anchor, width, height));
}

void dismiss_ring(Desktop& desktop) {
  if (const auto ring = desktop.windows.window("ring")) ring->hide();
  desktop.state.ring.file_path.set(std::nullopt);
  set_ring_view(desktop, "ring");
}

bridge::Json ring_status(Desktop& desktop) {
  const RingState& s = desktop.state.ring;
  const auto ring = desktop.windows.window("ring");
  const auto optional_text = [](const std::optional<std::string>& v) { return v ? bridge::Json(*v) : bridge::Json(); };
  bridge::Json out = bridge::Json::object();
  out["visible"] = ring && ring->is_visible().value_or(false);
  out["mode"] = s.view.get();
  out["seq"] = s.seq.load();
  out["file_seq"] = s.file_seq.load();
  out["file_path"] = optional_text(s.file_path.get());
  out["hotkey"] = optional_text(s.hotkey.get());
  out["hotkey_error"] = optional_text(s.hotkey_error.get());
  return out;
}

base::Result<base::Done> ring_open_convert(Desktop& desktop, const std::string& path) {
  if (!is_regular_file_itself(path)) return base::Failure{base::localized("这不是一个文件", "This is not a file")};
  desktop.state.ring.file_path.set(path);
  desktop.state.ring.file_seq.fetch_add(1);
  show_ring(desktop, {.take = true});
  return base::Done{};
}

void on_ring_hotkey(Desktop& desktop, platform::ShortcutState state, std::uint32_t user_time) {
  if (state != platform::ShortcutState::Pressed) return;
  const auto ring = desktop.windows.window("ring");
  if (ring && ring->is_visible().value_or(false)) {
    dismiss_ring(desktop);
  } else {
    show_ring(desktop, {.take = true, .user_time = user_time});
  }
}

void register_ring_shortcut(Desktop& desktop, platform::GlobalShortcuts& shortcuts,
                            const std::function<void(const std::string&)>& write_line) {
  std::optional<std::string> error;
  for (const std::string_view candidate : kRingShortcuts) {
    error = base::error_of(shortcuts.register_shortcut(candidate, [&desktop, &shortcuts](platform::ShortcutState state) {
      on_ring_hotkey(desktop, state, shortcuts.event_time());
    }));
    if (!error) {
      desktop.state.ring.hotkey.set(std::string(candidate));
      write_line(base::console::ring_shortcut_registered(candidate));
      return;
    }
    write_line(base::console::ring_shortcut_failed(candidate, *error));
  }
  desktop.state.ring.hotkey_error.set(std::move(error));
}

void ring_watcher(Desktop& desktop, platform::InputSource& input, base::Timing& timing) {
  const auto first = input.pointer();
  RingWatch watch(first && first->left);
  bool was_down = first && first->left;
  bool was_shown = false;
  bool was_watched = false;
  while (input.await_buttons(timing, kWatchTick)) {
    const auto pointer = input.pointer();
    RingWatch::Tick tick{.down = pointer && pointer->left};
    const auto ring = desktop.windows.window("ring");
    const bool shown = ring && ring->is_visible().value_or(false);
    tick.watched = shown && desktop.state.ring.view.get() == "ring";
    if (tick.watched) {
      const auto rect = platform::outer_rect(*ring);
      tick.inside = !rect || !pointer || on_ring_circle(pointer->position, *rect);
    }
    // The watcher wakes only when a button changes, so the moment the ring came under watch had
    // no tick of its own: it gets one with the buttons as they were then. A press held while
    // the ring came up (a drag onto the ball) counts as held under watch; a press made once it
    // is up, or held across a switch from the panel view (the click that switched it), does not.
    if (tick.watched && !was_watched) {
      RingWatch::Tick then = tick;
      then.down = was_down && !was_shown;
      watch.step(then);
    }
    const bool dismiss = watch.step(tick);
    // What the watcher saw of a press, so that one can tell when it has seen a click.
    if (tick.watched && tick.down != was_down && desktop.diag) {
      std::string line = std::string("ring: ") + (tick.down ? "press" : "release") + (tick.inside ? " inside" : " outside");
      if (!tick.down) line += dismiss ? " -> dismiss" : " -> stay";
      desktop.diag(line);
    }
    if (dismiss) dismiss_ring(desktop);
    was_down = tick.down;
    was_shown = shown;
    was_watched = tick.watched;
  }
}

void start_ring_watcher(Desktop& desktop) {
  run_polling(desktop, [&desktop](auto& input, auto& timing) { ring_watcher(desktop, input, timing); });
}

}  // namespace tavrin::windows
