#pragma once
// How a window's requested geometry turns into what it gets, and which reported geometry is a
// late echo of an earlier request. Plain logic, no toolkit types.
#include <cstddef>
#include <deque>

#include "platform/screens.h"

namespace tavrin::platform {

// The physical length a window gets for `logical` pixels at `scale`: the toolkit rounds the
// product, halves up (1.5: 14 -> 21, 83 -> 125). The satellites ask the window manager for no
// resize steps, so it keeps every such length.
int physical_length(int logical, double scale);

// The echoes of one window's geometry requests. The window system confirms each request
// later, and a confirmation of an older request can arrive after a newer one was made, even
// after the newer one's own: it must not replace what the newer one asked for.
class GeometryEchoes {
 public:
  // A request the window system will confirm.
  void expect(Rect rect);

  // A geometry the window system reports. True when it is the window's real geometry now:
  // the confirmation of the latest request, or a change that none of the recent requests
  // explains (a window manager's own choice). False for the echo of an older request.
  bool observe(Rect rect) const;

 private:
  static constexpr std::size_t kLimit = 64;
  std::deque<Rect> expected_;
};

}  // namespace tavrin::platform
