#include "platform/window_geometry.h"

#include <algorithm>
#include <cmath>

namespace tavrin::platform {

int physical_length(int logical, double scale) { return static_cast<int>(std::floor(logical * scale + 0.5)); }

void GeometryEchoes::expect(Rect rect) {
  if (!expected_.empty() && expected_.back() == rect) return;
  // Asked again: it is the latest request now, not an older one.
  std::erase(expected_, rect);
  expected_.push_back(rect);
  if (expected_.size() > kLimit) expected_.pop_front();
}

bool GeometryEchoes::observe(Rect rect) const {
  if (!expected_.empty() && expected_.back() == rect) return true;
  return std::find(expected_.begin(), expected_.end(), rect) == expected_.end();
}

}  // namespace tavrin::platform
