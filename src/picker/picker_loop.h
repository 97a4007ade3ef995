#pragma once
// The picker thread: follows the pointer while a run is active, previews the pixel under it,
// picks on a new left press, cancels on Escape. It only reads the pointer, key and screen
// state: nothing is captured, so the click and the key still reach what they were meant for.
#include <chrono>

#include "base/timing.h"
#include "bridge/event_sink.h"
#include "picker/picker_state.h"
#include "platform/input.h"
#include "platform/pixels.h"

namespace tavrin::picker {

inline constexpr std::chrono::milliseconds kPickerTick{16};
inline constexpr std::chrono::milliseconds kPreviewInterval{60};

// Runs until no run is active and the thread may end (PickerState::retire), or until `timing`
// is stopped. Emits picker://preview and picker://picked with a PixelColor and
// picker://cancelled (null, on Escape) to every window, each only for the run it belongs to;
// a preview only when its place or colour differs from the run's last one.
void picker_loop(PickerState& state, platform::InputSource& input, platform::PixelSampler& pixels,
                 base::Timing& timing, bridge::EventSink& events);

}  // namespace tavrin::picker
