#include "platform/qt/qt_window.h"

#include <QCoreApplication>
#include <QEvent>
#include <QMetaObject>
#include <QWindow>
#include <private/qhighdpiscaling_p.h>
#include <private/qwindow_p.h>
#include <qpa/qplatformwindow.h>

#include <cmath>
#include <utility>

namespace tavrin::platform::qt {

namespace {

Rect rect_of(const QRect& r) { return {r.x(), r.y(), r.width(), r.height()}; }

QPlatformWindow* native_of(QWidget& widget) {
  QWindow* handle = widget.windowHandle();
  return handle ? handle->handle() : nullptr;
}

int whole(double v) { return static_cast<int>(std::lround(v)); }

}  // namespace

struct QtWindow::Core {
  Core(QWidget& w, const Screens& s, WindowHints& h, WindowTraits t) : screens(s), hints(h), traits(t), widget(&w) {}

  const Screens& screens;
  WindowHints& hints;
  const WindowTraits traits;

  // GUI thread only.
  QPointer<QWidget> widget;
  GeometryEchoes echoes;
  std::optional<Point> target;  // the exact position last asked for
  bool restate_when_mapped = false;
  // The user input time to ask for the focus with once the window is mapped.
  std::optional<std::uint32_t> activate_when_mapped;

  // The snapshot, and the writes posted but not yet carried out.
  mutable std::mutex mutex;
  bool alive = true;
  Point position;
  Size size;
  bool visible = false;
  int geometry_posted = 0;
  int visibility_posted = 0;

  // GUI thread: takes the window's real geometry into the snapshot unless an older request's
  // echo, or a newer request still on its way, says otherwise. A satellite is only ever placed
  // and sized by the program (no frame, nothing the window manager or the user moves), while
  // the toolkit reports passing and stale geometries of it for a while after each change: its
  // snapshot stays what was asked.
  void observe_geometry(QWidget& w) {
    if (traits.satellite) return;
    QPlatformWindow* native = native_of(w);
    if (!native) return;
    const Rect r = rect_of(native->geometry());
    std::lock_guard lock(mutex);
    if (geometry_posted > 0 || !echoes.observe(r)) return;
    position = {r.x, r.y};
    size = {r.width, r.height};
  }

  void observe_visibility(QWidget& w) {
    std::lock_guard lock(mutex);
    if (visibility_posted == 0) visible = w.isVisible();
  }

  // GUI thread: puts the window at the exact position asked for (see place), and takes the
  // resize steps out of the size hints that Qt has just written again.
  void keep_in_place(QWidget& w, bool again = false) {
    place(w, again);
    drop_resize_steps(w);
  }

  // GUI thread: a satellite gets every size it asks for, to the pixel. Qt writes steps of
  // round(scale) pixels into the hints each time it updates them, and the window manager
  // rounds the size down to them; without them it holds the window to its fixed size again.
  void drop_resize_steps(QWidget& w) {
    if (traits.satellite) hints.drop_resize_increment(w.winId());
  }

  // GUI thread: puts the window at the exact position asked for, and tells Qt where it is in
  // its own logical pixels, so that Qt does not move it back to a rounded one later.
  void place(QWidget& w, bool again) {
    QWindow* handle = w.windowHandle();
    QPlatformWindow* native = handle ? handle->handle() : nullptr;
    if (!native) return;
    // Whatever Qt asked for last (it may have put back its own position on a show or a resize)
    // is an older request once ours follows.
    echoes.expect(rect_of(native->geometry()));
    if (!target) return;
    // Without this Qt leaves the position to the window manager.
    QWindowPrivate::get(handle)->positionAutomatic = false;
    const QRect wanted(QPoint(target->x, target->y), native->geometry().size());
    if (!w.isVisible()) {
      // Qt compares its own idea of the position with the window's when it shows the widget,
      // and puts back its own when they differ. (A shown widget learns it from the window.)
      w.move(QHighDpi::fromNativeWindowGeometry(wanted, handle).topLeft());
      echoes.expect(rect_of(native->geometry()));
    }
    if (again || native->geometry() != wanted) native->setGeometry(wanted);
    echoes.expect(rect_of(native->geometry()));
  }
};

// Follows the widget on the GUI thread: what the window system reports, and its end.
class QtWindow::Observer final : public QObject {
 public:
  Observer(QWidget& widget, std::shared_ptr<Core> core) : QObject(&widget), core_(std::move(core)) {
    widget.installEventFilter(this);
    if (QWindow* handle = widget.windowHandle()) handle->installEventFilter(this);
  }
  ~Observer() override {
    std::lock_guard lock(core_->mutex);
    core_->alive = false;
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Expose) {
      auto* handle = qobject_cast<QWindow*>(watched);
      if (handle && handle->isExposed()) {
        auto* widget = qobject_cast<QWidget*>(parent());
        if (core_->restate_when_mapped) {
          // Mapped now: a window manager that was still withdrawing the window when it was
          // shown again may have dropped the states set before the mapping; the message puts
          // them back.
          core_->restate_when_mapped = false;
          core_->hints.keep_off_taskbar(handle->winId());
          // Likewise its position: a busy window manager may still place a window it maps.
          if (widget) core_->keep_in_place(*widget, true);
        } else if (widget) {
          // At every mapping (keep_in_place does it too): the web view may have given the
          // widget a new native window, whose hints Qt wrote afresh.
          core_->drop_resize_steps(*widget);
        }
        // The window manager ignores activation requests for a window it does not manage yet.
        if (const auto time = std::exchange(core_->activate_when_mapped, std::nullopt)) {
          core_->hints.request_activation(handle->winId(), *time);
        }
      }
      return false;
    }
    auto* widget = qobject_cast<QWidget*>(watched);
    if (!widget) return false;
    switch (event->type()) {
      case QEvent::Move:
      case QEvent::Resize:
        core_->observe_geometry(*widget);
        break;
      case QEvent::Show:
        // The web view can give the widget a new native window after this observer began:
        // follow whichever it has now, for the mapping below.
        if (QWindow* handle = widget->windowHandle()) handle->installEventFilter(this);
        core_->observe_visibility(*widget);
        break;
      case QEvent::Hide:
        core_->observe_visibility(*widget);
        break;
      default:
        break;
    }
    return false;
  }

 private:
  std::shared_ptr<Core> core_;
};

QtWindow::QtWindow(QWidget& widget, const Screens& screens, WindowHints& hints, WindowTraits traits)
    : core_(std::make_shared<Core>(widget, screens, hints, traits)) {
  widget.winId();  // the native window, so hints can be set before it is first shown
  if (QPlatformWindow* native = native_of(widget)) {
    const QRect r = native->geometry();
    core_->position = {r.x(), r.y()};
    core_->size = {r.width(), r.height()};
  }
  core_->visible = widget.isVisible();
  new Observer(widget, core_);  // owned by the widget
}

QtWindow::~QtWindow() = default;

std::optional<Point> QtWindow::outer_position() const {
  std::lock_guard lock(core_->mutex);
  if (!core_->alive) return std::nullopt;
  return core_->position;
}

std::optional<Size> QtWindow::outer_size() const {
  std::lock_guard lock(core_->mutex);
  if (!core_->alive) return std::nullopt;
  return core_->size;
}

std::optional<bool> QtWindow::is_visible() const {
  std::lock_guard lock(core_->mutex);
  if (!core_->alive) return std::nullopt;
  return core_->visible;
}

void QtWindow::post(std::function<void(Core&, QWidget&)> apply) {
  // The application object outlives every window; the widget may not, hence the check there.
  QMetaObject::invokeMethod(
      QCoreApplication::instance(),
      [core = core_, apply = std::move(apply)] {
        if (QWidget* widget = core->widget.data()) apply(*core, *widget);
      },
      Qt::QueuedConnection);
}

void QtWindow::set_position(Point physical) {
  {
    std::lock_guard lock(core_->mutex);
    if (!core_->alive) return;
    core_->position = physical;
    ++core_->geometry_posted;
  }
  post([physical](Core& core, QWidget& widget) {
    core.target = physical;
    core.keep_in_place(widget);
    std::lock_guard lock(core.mutex);
    --core.geometry_posted;
  });
}

void QtWindow::set_logical_size(double width, double height) {
  const int w = std::max(1, whole(width));
  const int h = std::max(1, whole(height));
  {
    std::lock_guard lock(core_->mutex);
    if (!core_->alive) return;
    // The size the window will have on the monitor it will be on.
    const Rect now{core_->position.x, core_->position.y, core_->size.width, core_->size.height};
    const auto monitor = monitor_for_rect(core_->screens.monitors(), now);
    const double scale = monitor ? monitor->scale : 1.0;
    core_->size = {physical_length(w, scale), physical_length(h, scale)};
    ++core_->geometry_posted;
  }
  post([w, h](Core& core, QWidget& widget) {
    if (core.traits.fixed_size) {
      widget.setFixedSize(w, h);
    } else {
      widget.resize(w, h);
    }
    // Qt keeps the top-left corner only to the nearest logical pixel.
    core.keep_in_place(widget);
    std::lock_guard lock(core.mutex);
    --core.geometry_posted;
  });
}

void QtWindow::show(Activation activation) {
  {
    std::lock_guard lock(core_->mutex);
    if (!core_->alive) return;
    core_->visible = true;
    ++core_->visibility_posted;
  }
  post([activation](Core& core, QWidget& widget) {
    const bool activate = activation == Activation::Activate && !core.traits.never_focus;
    widget.setAttribute(Qt::WA_ShowWithoutActivating, !activate);
    // The window manager reads these states when it maps the window, and drops them when it
    // is withdrawn again: so they are set before every show.
    if (core.traits.satellite) {
      core.hints.keep_off_taskbar(widget.winId());
      core.restate_when_mapped = true;
    }
    widget.show();
    core.keep_in_place(widget);
    if (core.traits.satellite) widget.raise();
    if (activate) {
      widget.raise();
      widget.activateWindow();
    }
    std::lock_guard lock(core.mutex);
    --core.visibility_posted;
  });
}

void QtWindow::show_for_input(std::uint32_t user_time) { show_answering(user_time); }

void QtWindow::show_for_latest_input() { show_answering(std::nullopt); }

void QtWindow::show_answering(std::optional<std::uint32_t> input_time) {
  if (core_->traits.never_focus) {
    show(Activation::NoActivate);
    return;
  }
  {
    std::lock_guard lock(core_->mutex);
    if (!core_->alive) return;
    core_->visible = true;
    ++core_->visibility_posted;
  }
  post([input_time](Core& core, QWidget& widget) {
    const std::uint32_t user_time = input_time ? *input_time : core.hints.latest_input_time();
    QWindow* handle = widget.windowHandle();
    const bool mapped = widget.isVisible() && handle && handle->isExposed();
    widget.setAttribute(Qt::WA_ShowWithoutActivating, false);
    if (core.traits.satellite) {
      core.hints.keep_off_taskbar(widget.winId());
      core.restate_when_mapped = true;
    }
    // The toolkit gives the window the time of the latest input it saw as its user time (the
    // shortcut facility lets it see the key); the activation request carries that input's own.
    widget.show();
    core.keep_in_place(widget);
    widget.raise();
    if (mapped) {
      core.hints.request_activation(widget.winId(), user_time);
    } else {
      core.activate_when_mapped = user_time;
    }
    std::lock_guard lock(core.mutex);
    --core.visibility_posted;
  });
}

void QtWindow::hide() {
  {
    std::lock_guard lock(core_->mutex);
    if (!core_->alive) return;
    core_->visible = false;
    ++core_->visibility_posted;
  }
  post([](Core& core, QWidget& widget) {
    core.activate_when_mapped.reset();
    widget.hide();
    std::lock_guard lock(core.mutex);
    --core.visibility_posted;
  });
}

void QtWindow::unminimize() {
  post([](Core&, QWidget& widget) {
    if (widget.isMinimized()) widget.setWindowState(widget.windowState() & ~Qt::WindowMinimized);
  });
}

void QtWindow::focus() {
  post([](Core& core, QWidget& widget) {
    if (core.traits.never_focus) return;
    widget.raise();
    widget.activateWindow();
  });
}

}  // namespace tavrin::platform::qt
