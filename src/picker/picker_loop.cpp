#include "picker/picker_loop.h"

#include <cstdint>
#include <optional>

#include "picker/pixel_color.h"

namespace tavrin::picker {

namespace {

constexpr std::uint32_t kEscapeKeysym = 0xFF1B;  // XK_Escape

std::optional<PixelColor> sample_at(platform::PixelSampler& pixels, platform::Point at) {
  const auto rgb = pixels.sample(at);
  if (!rgb) return std::nullopt;
  return PixelColor{*rgb, at};
}

bool left_down(platform::InputSource& input) {
  const auto pointer = input.pointer();
  return pointer && pointer->left;
}

}  // namespace

void picker_loop(PickerState& state, platform::InputSource& input, platform::PixelSampler& pixels,
                 base::Timing& timing, bridge::EventSink& events) {
  std::uint64_t run = 0;  // the run this thread follows; generations start at 1
  base::Timing::Clock::time_point last_preview{};
  bool was_down = false;
  // The run's last preview sent: the same sample again (a resting pointer) would cost every
  // window a message and change nothing on screen.
  std::optional<PixelColor> last_sent;
  for (;;) {
    const auto active = state.active_run();
    if (!active) {
      if (state.retire()) return;
      continue;  // a run began meanwhile
    }
    if (*active != run) {
      // A new run (the first, or one begun while this thread wound down): a press already
      // held now does not pick.
      run = *active;
      last_preview = timing.now();
      last_sent.reset();
      was_down = left_down(input);
    }

    if (input.key_down(kEscapeKeysym).value_or(false)) {
      if (state.finish(run)) events.emit("picker://cancelled", nullptr);
      continue;
    }

    const auto pointer = input.pointer();
    if (pointer) {
      if (timing.now() - last_preview >= kPreviewInterval) {
        const auto color = sample_at(pixels, pointer->position);
        if (color && color != last_sent && state.active_run() == run) {
          events.emit("picker://preview", pixel_color_serialize(*color));
          last_sent = color;
        }
        last_preview = timing.now();
      }
      if (pointer->left && !was_down) {
        // A failed sample leaves picking on.
        if (const auto color = sample_at(pixels, pointer->position)) {
          if (state.finish(run)) events.emit("picker://picked", pixel_color_serialize(*color));
          continue;
        }
      }
      was_down = pointer->left;
    }

    if (!timing.sleep(kPickerTick)) {
      state.abandon();
      return;
    }
  }
}

}  // namespace tavrin::picker
