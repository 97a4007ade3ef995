#include "shell/file_drop_filter.h"

#include <QDragEnterEvent>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QUrl>
#include <QWidget>
#include <string>
#include <vector>

namespace tavrin::shell {
namespace {

std::vector<std::string> local_paths(const QMimeData* data) {
  std::vector<std::string> paths;
  if (!data || !data->hasUrls()) return paths;
  for (const QUrl& url : data->urls()) {
    if (url.isLocalFile()) paths.push_back(url.toLocalFile().toStdString());
  }
  return paths;
}

// Accepted as a copy where the source allows one: the source must never delete the file.
void accept_as_copy(QDropEvent* event) {
  if (event->possibleActions() & Qt::CopyAction) event->setDropAction(Qt::CopyAction);
  event->accept();
}

}  // namespace

FileDropFilter::FileDropFilter(QWidget* view, Sink sink) : QObject(view), view_(view), sink_(std::move(sink)) {
  view_->installEventFilter(this);
  watch_render_widgets();
}

void FileDropFilter::watch_render_widgets() {
  // The engine gives the view a new render widget when its page or renderer is replaced.
  // Installing a filter twice keeps one.
  if (QWidget* proxy = view_->focusProxy()) proxy->installEventFilter(this);
  for (QWidget* child : view_->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
    if (!child->isWindow()) child->installEventFilter(this);
  }
}

DragPoint FileDropFilter::view_point(QObject* watched, QPointF position) const {
  auto* widget = qobject_cast<QWidget*>(watched);
  const QPointF in_view = widget && widget != view_ ? widget->mapTo(view_, position) : position;
  return physical_drag_point(in_view.x(), in_view.y(), view_->devicePixelRatioF());
}

bool FileDropFilter::eventFilter(QObject* watched, QEvent* event) {
  if (watched == view_) {
    if (event->type() == QEvent::ChildAdded || event->type() == QEvent::ChildPolished) watch_render_widgets();
    return false;
  }
  switch (event->type()) {
    case QEvent::DragEnter: {
      auto* enter = static_cast<QDragEnterEvent*>(event);
      paths_ = local_paths(enter->mimeData());
      taking_ = !paths_.empty();
      if (!taking_) return false;
      accept_as_copy(enter);
      sink_(drag_drop_payload(DragPhase::Enter, paths_, view_point(watched, enter->position())));
      return true;
    }
    case QEvent::DragMove: {
      if (!taking_) return false;
      auto* move = static_cast<QDragMoveEvent*>(event);
      accept_as_copy(move);
      sink_(drag_drop_payload(DragPhase::Over, {}, view_point(watched, move->position())));
      return true;
    }
    case QEvent::DragLeave: {
      if (!taking_) return false;
      taking_ = false;
      paths_.clear();
      event->accept();
      sink_(drag_drop_payload(DragPhase::Leave, {}, std::nullopt));
      return true;
    }
    case QEvent::Drop: {
      if (!taking_) return false;
      taking_ = false;
      auto* drop = static_cast<QDropEvent*>(event);
      accept_as_copy(drop);
      // A drag's data stays the same from enter to drop; Qt's XDND transfer can come back empty
      // when asked again at the drop, so the paths read at the enter stand in then.
      std::vector<std::string> paths = local_paths(drop->mimeData());
      if (paths.empty()) paths = std::move(paths_);
      paths_.clear();
      sink_(drag_drop_payload(DragPhase::Drop, paths, view_point(watched, drop->position())));
      return true;
    }
    default:
      return false;
  }
}

}  // namespace tavrin::shell
