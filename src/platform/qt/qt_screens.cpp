#include "platform/qt/qt_screens.h"

#include <QGuiApplication>
#include <QScreen>
#include <cmath>

namespace tavrin::platform::qt {

std::optional<Monitor> monitor_of(const QScreen* screen) {
  if (!screen) return std::nullopt;
  const QRect g = screen->geometry();
  const double scale = screen->devicePixelRatio();
  return Monitor{g.x(), g.y(), static_cast<int>(std::lround(g.width() * scale)),
                 static_cast<int>(std::lround(g.height() * scale)), scale};
}

std::optional<Monitor> QtScreens::monitor_at(Point p) const {
  for (const QScreen* screen : QGuiApplication::screens()) {
    auto m = monitor_of(screen);
    if (m && m->contains_physical(p)) return m;
  }
  return std::nullopt;
}

}  // namespace tavrin::platform::qt
