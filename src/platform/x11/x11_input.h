#pragma once
// The pointer and keys through the core protocol (QueryPointer, QueryKeymap), each source on
// its own X connection.
#include "platform/input.h"

namespace tavrin::platform::x11 {

// Opens the display named by $DISPLAY for every source.
class X11InputSources final : public InputSources {
 public:
  std::unique_ptr<InputSource> open() override;
};

}  // namespace tavrin::platform::x11
