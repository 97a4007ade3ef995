#pragma once
// Files dragged over a web view are taken from the engine before it sees them (a file dropped
// on a page would otherwise navigate it away) and told to the page as drag-drop events. Every
// other drag, such as a text or a link moved inside a page, passes through untouched.
#include <QObject>
#include <QPointF>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "bridge/reply.h"
#include "shell/file_drops.h"

class QWidget;

namespace tavrin::shell {

class FileDropFilter final : public QObject {
  Q_OBJECT
 public:
  using Sink = std::function<void(const bridge::Json& payload)>;

  // Watches the render widget of `view` (its focus proxy), now and whenever the view gets a new
  // one; `sink` hears each phase of a drag that carries at least one local file. Owned by `view`.
  FileDropFilter(QWidget* view, Sink sink);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void watch_render_widgets();
  DragPoint view_point(QObject* watched, QPointF position) const;

  QWidget* view_;
  Sink sink_;
  // The drag in progress carries local files: its later phases are ours too.
  bool taking_ = false;
  // The local paths the drag in progress carries, as read at its enter.
  std::vector<std::string> paths_;
};

}  // namespace tavrin::shell
