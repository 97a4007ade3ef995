#pragma once
// A top-level widget as a platform::Window, safe to drive from any thread.
//
// Coordinate model. Qt's high-DPI scaling stays on: each window lives in logical pixels and
// Qt scales it by its screen's devicePixelRatio, which is the monitor's scale s, so the web
// content sees devicePixelRatio = s and page geometry matches the window's. Sizes are asked for
// in logical pixels through Qt (which also tells the window manager a fixed size is fixed).
// Positions are physical: converting one to logical pixels and back loses a pixel at a
// fractional scale, so the wrapper hands the exact device-pixel rectangle to Qt's platform
// window instead, and keeps Qt's own logical idea of the position in step so that Qt never
// puts back a rounded one when the window is shown or resized. Monitors come from
// platform::Screens in physical pixels; each keeps its top-left corner in both systems.
//
// Threads. Every write is posted to the GUI thread (in the order made, whichever thread makes
// it) and updates the snapshot at once; reads answer from the snapshot. The GUI thread folds
// what the window system reports back into it: the confirmation of the latest request and
// changes nobody asked for, never the late echo of an older request.
#include <QPointer>
#include <QWidget>
#include <memory>
#include <mutex>

#include "platform/window_geometry.h"
#include "platform/window_hints.h"
#include "platform/windows.h"

namespace tavrin::platform::qt {

struct WindowTraits {
  bool satellite = false;    // always on top: raised on every show, kept off taskbar and pager,
                             // and sized to the pixel (no resize steps)
  bool never_focus = false;  // shown without the focus, whatever is asked
  bool fixed_size = false;   // the user cannot resize it
};

class QtWindow final : public Window {
 public:
  // GUI thread. `widget` is a top-level widget; the wrapper outlives it harmlessly (it then
  // answers nullopt and ignores writes). `screens` and `hints` outlive the wrapper.
  QtWindow(QWidget& widget, const Screens& screens, WindowHints& hints, WindowTraits traits);
  ~QtWindow() override;
  QtWindow(const QtWindow&) = delete;
  QtWindow& operator=(const QtWindow&) = delete;

  std::optional<Point> outer_position() const override;
  std::optional<Size> outer_size() const override;
  std::optional<bool> is_visible() const override;

  void set_position(Point physical) override;
  void set_logical_size(double width, double height) override;
  void show(Activation activation) override;
  void hide() override;
  void unminimize() override;
  void focus() override;
  void show_for_input(std::uint32_t user_time) override;
  void show_for_latest_input() override;

 private:
  struct Core;
  class Observer;

  // Runs `apply` on the GUI thread with the widget, unless the widget is gone by then.
  void post(std::function<void(Core&, QWidget&)> apply);
  // show_for_input with that time, or with the latest input's when there is none.
  void show_answering(std::optional<std::uint32_t> user_time);

  std::shared_ptr<Core> core_;
};

}  // namespace tavrin::platform::qt
