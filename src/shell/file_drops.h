#pragma once
// What a page hears of files dragged over its window: one event, `shell://drag-drop`, whose
// payload names the phase, the dragged local paths (on enter and drop) and the pointer.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "bridge/reply.h"

namespace tavrin::shell {

inline constexpr std::string_view kDragDropEvent = "shell://drag-drop";

enum class DragPhase { Enter, Over, Leave, Drop };

// "drag-enter", "drag-over", "drag-leave" or "drag-drop".
std::string_view drag_phase_name(DragPhase phase);

struct DragPoint {
  int x = 0;
  int y = 0;
};

// A position in logical pixels of the view, as physical pixels: times the view's device pixel
// ratio, rounded half away from zero.
DragPoint physical_drag_point(double x, double y, double device_pixel_ratio);

// {type, paths?, position?}: `paths` only on enter and drop, `position` where one is given.
bridge::Json drag_drop_payload(DragPhase phase, const std::vector<std::string>& paths,
                               std::optional<DragPoint> position);

}  // namespace tavrin::shell
