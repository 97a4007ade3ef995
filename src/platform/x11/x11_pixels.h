#pragma once
// Screen pixels through the core protocol: GetImage of one pixel of the root window, each
// sampler on its own X connection.
#include "platform/pixels.h"

namespace tavrin::platform::x11 {

// Opens the display named by $DISPLAY for every sampler; `screens` tells which points lie on
// a monitor (the root window also spans the gaps between monitors of different sizes).
class X11PixelSamplers final : public PixelSamplers {
 public:
  explicit X11PixelSamplers(const Screens& screens) : screens_(screens) {}
  std::unique_ptr<PixelSampler> open() override;

 private:
  const Screens& screens_;
};

}  // namespace tavrin::platform::x11
