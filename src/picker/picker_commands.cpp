/*
 * Connects the picker's commands to the shared run state and its thread. Starting and stopping
 * only change that state, and a thread is launched only when the state asks for one; reading a
 * pixel bypasses both.
 */
#include "picker/picker_commands.h"

#include "bridge/command_manifest.h"
#include "picker/picker_loop.h"
#include "picker/pixel_color.h"

namespace tavrin::picker {

PickerState::Begin start_picker(Host& host) {
  const auto begun = host.state.begin();
  if (begun != PickerState::Begin::NeedsThread) return begun;
  // The body holds host by reference, so host must outlive the thread. Input and pixel sources are
  // opened inside it and last until the loop returns.
  host.start_thread([&host](std::stop_token stop) {
    const auto input = host.input.open();
    const auto pixels = host.pixels.open();
    const auto timing = host.make_timing(std::move(stop));
    picker_loop(host.state, *input, *pixels, *timing, host.events);
  });
  return begun;
}

bool stop_picker(Host& host) {
  // Only the call that ended the run emits, so a run already finished by a pick gets no cancel
  // event.
  if (!host.state.stop()) return false;
  host.events.emit("picker://cancelled", nullptr);
  return true;
}

std::vector<bridge::CommandSpec> commands(Host& host) {
  return {
      bridge::manifest::command(bridge::manifest::picker_read_pixel,
       [&host](const bridge::Args& args) -> bridge::Reply {
         const platform::Point at{args.i32("x"), args.i32("y")};
         const auto rgb = host.pixels.open()->sample(at);
         if (!rgb) return bridge::Json(nullptr);
         return pixel_color_serialize({*rgb, at});
       }),
      bridge::manifest::command(bridge::manifest::picker_start,
       [&host](const bridge::Args&) -> bridge::Reply {
         start_picker(host);
         return bridge::Json(nullptr);
       }),
      bridge::manifest::command(bridge::manifest::picker_stop,
       [&host](const bridge::Args&) -> bridge::Reply {
         stop_picker(host);
         return bridge::Json(nullptr);
       }),
  };
}

}  // namespace tavrin::picker
