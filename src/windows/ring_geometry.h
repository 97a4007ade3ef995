#pragma once
// Where the ring toolbar stands: centred on the point where it was opened, within that
// point's monitor; the size of its panel view; and whether a point is on its circle. Physical
// pixels, 64-bit arithmetic. Plain logic.
#include <optional>
#include <vector>

#include "platform/screens.h"

namespace tavrin::windows {

inline constexpr double kRingSize = 460;  // logical pixels, views "ring" and "file"
inline constexpr double kPanelMinWidth = 420, kPanelMaxWidth = 900;
inline constexpr double kPanelMinHeight = 360, kPanelMaxHeight = 760;

struct LogicalSize {
  double width = 0, height = 0;
};

// The panel view's size: the width clamped to 420..900, the height to 360..760. A NaN is
// no number to compare, so it passes unchanged.
LogicalSize clamp_panel_size(double width, double height);

// The margin round(12 x scale), halves away from zero.
int ring_margin(double scale);

// The physical length round(logical x scale); 0 for a NaN.
int ring_length(double logical, double scale);

// The monitor the ring opens on: the first whose rectangle holds `anchor`, else the primary
// one (else the first); nullopt without monitors.
std::optional<platform::Monitor> ring_monitor(const std::vector<platform::Monitor>& monitors, platform::Point anchor);

// The window's top-left corner for a window of `width` x `height` logical pixels centred on
// `anchor` (halves truncated toward zero), kept the margin inside `monitor`; a window too large
// for the monitor sits at its top-left margin.
platform::Point ring_position(const platform::Monitor& monitor, platform::Point anchor, double width, double height);

// Whether `p` lies on or within the circle inscribed in `window`: centre at half the size
// (truncated), radius half the shorter side (truncated).
bool on_ring_circle(platform::Point p, const platform::Rect& window);

}  // namespace tavrin::windows
