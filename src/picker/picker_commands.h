#pragma once
// The colour picker's commands: picker_start, picker_stop, picker_read_pixel.
#include <functional>
#include <memory>
#include <stop_token>
#include <vector>

#include "base/timing.h"
#include "bridge/command.h"
#include "bridge/event_sink.h"
#include "picker/picker_state.h"
#include "platform/input.h"
#include "platform/pixels.h"

namespace tavrin::picker {

// What the picker uses of the program. Every member may be used from any thread.
struct Host {
  PickerState& state;
  platform::InputSources& input;
  platform::PixelSamplers& pixels;
  bridge::EventSink& events;
  // Runs a body on a thread of its own that the program stops (through the token) and joins
  // when it ends.
  std::function<void(std::function<void(std::stop_token)>)> start_thread;
  // The clock and sleep of such a thread.
  std::function<std::unique_ptr<base::Timing>(std::stop_token)> make_timing;
};

std::vector<bridge::CommandSpec> commands(Host& host);

// picker_start: makes a new run active unless one is, and starts the picker thread when none
// exists. Answers what it did.
PickerState::Begin start_picker(Host& host);
// picker_stop: ends the active run and emits picker://cancelled; true when it did, false
// (and nothing emitted) while idle.
bool stop_picker(Host& host);

}  // namespace tavrin::picker
