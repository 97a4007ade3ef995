#pragma once
// Monitors as Qt's screens report them.
#include <optional>

#include "platform/screens.h"

class QScreen;

namespace tavrin::platform::qt {

// The monitor record of a toolkit screen (null: nullopt).
std::optional<Monitor> monitor_of(const QScreen* screen);

class QtScreens final : public Screens {
 public:
  std::optional<Monitor> monitor_at(Point p) const override;
};

}  // namespace tavrin::platform::qt
