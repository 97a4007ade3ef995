/*
 * Shrinks the wanted size to the work area, then centres it there.
 */
#include "windows/main_geometry.h"

#include <algorithm>

namespace tavrin::windows {

platform::Rect first_main_rect(platform::Rect work_area, platform::Size wanted, platform::Size minimum) {
  const int w = std::min(wanted.width, std::max(work_area.width, minimum.width));
  const int h = std::min(wanted.height, std::max(work_area.height, minimum.height));
  // With a work width of 1000 and w 1100, the offset -50 becomes 0.
  return {work_area.x + std::max(0, (work_area.width - w) / 2), work_area.y + std::max(0, (work_area.height - h) / 2), w, h};
}

}  // namespace tavrin::windows
