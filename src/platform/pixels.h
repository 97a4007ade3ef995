#pragma once
// Screen pixels as a polling thread reads them: the colour at one point of the desktop.
#include <cstdint>
#include <memory>
#include <optional>

#include "platform/screens.h"

namespace tavrin::platform {

struct Rgb {
  std::uint8_t r = 0, g = 0, b = 0;
  bool operator==(const Rgb&) const = default;
};

// One thread's reader of screen pixels, on a connection of its own: use it only on the thread
// that opened it.
class PixelSampler {
 public:
  virtual ~PixelSampler() = default;

  // The colour shown at `p` (physical pixels of the whole desktop); nullopt when `p` lies on
  // no monitor or the pixel cannot be read. Reads the screen once; changes nothing.
  virtual std::optional<Rgb> sample(Point p) = 0;
};

class PixelSamplers {
 public:
  virtual ~PixelSamplers() = default;

  // A fresh sampler for the calling thread. Any thread. A sampler whose display cannot be
  // reached answers nullopt to every point.
  virtual std::unique_ptr<PixelSampler> open() = 0;
};

}  // namespace tavrin::platform
