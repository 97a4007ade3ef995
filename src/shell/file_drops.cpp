/*
 * Turns one step of a file drag into the JSON the page receives: the pointer is first scaled to
 * whole physical pixels, then packed with the phase's name and the paths.
 */
#include "shell/file_drops.h"

#include <cmath>

namespace tavrin::shell {

std::string_view drag_phase_name(DragPhase phase) {
  switch (phase) {
    case DragPhase::Enter: return "drag-enter";
    case DragPhase::Over: return "drag-over";
    case DragPhase::Leave: return "drag-leave";
    case DragPhase::Drop: return "drag-drop";
  }
  return "drag-over";
}

DragPoint physical_drag_point(double x, double y, double device_pixel_ratio) {
  // At a ratio of 1.5, 101 gives 151.5 and becomes 152, while -1 gives -1.5 and becomes -2.
  return {static_cast<int>(std::lround(x * device_pixel_ratio)), static_cast<int>(std::lround(y * device_pixel_ratio))};
}

bridge::Json drag_drop_payload(DragPhase phase, const std::vector<std::string>& paths,
                               std::optional<DragPoint> position) {
  bridge::Json payload = bridge::Json::object();
  payload["type"] = drag_phase_name(phase);
  if (phase == DragPhase::Enter || phase == DragPhase::Drop) payload["paths"] = paths;
  if (position) payload["position"] = {{"x", position->x}, {"y", position->y}};
  return payload;
}

}  // namespace tavrin::shell
