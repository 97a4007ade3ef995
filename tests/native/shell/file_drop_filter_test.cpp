#include "shell/file_drop_filter.h"

#include <gtest/gtest.h>

#include <QDragEnterEvent>
#include <QDragLeaveEvent>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QUrl>
#include <QWidget>
#include <string>
#include <vector>

#include "support/widget_app.h"

namespace tavrin::shell {
namespace {

// Stands in for the engine's render widget: notes each drag event that reaches it.
class RenderWidget final : public QWidget {
 public:
  explicit RenderWidget(QWidget* parent) : QWidget(parent) { setAcceptDrops(true); }
  std::vector<std::string> seen;

 protected:
  void dragEnterEvent(QDragEnterEvent* e) override {
    seen.push_back("enter");
    e->acceptProposedAction();
  }
  void dragMoveEvent(QDragMoveEvent*) override { seen.push_back("move"); }
  void dragLeaveEvent(QDragLeaveEvent*) override { seen.push_back("leave"); }
  void dropEvent(QDropEvent*) override { seen.push_back("drop"); }
};

// What the sender can read from its events after delivery. The defaults stand for a refusal, and
// drop_action keeps its default when the drag ends in a leave.
struct Drag {
  Qt::DropAction enter_action = Qt::IgnoreAction;
  bool enter_accepted = false;
  Qt::DropAction drop_action = Qt::IgnoreAction;
};

// Sends a whole drag (enter at `at`, one move, then a drop or a leave) to `target`.
Drag drag_over(QWidget* target, const QMimeData& data, QPointF at, bool drop = true) {
  const Qt::DropActions offered = Qt::CopyAction | Qt::MoveAction | Qt::LinkAction;
  Drag drag;
  QDragEnterEvent enter(at.toPoint(), offered, &data, Qt::LeftButton, Qt::NoModifier);
  // The enter starts as a move that nobody has accepted, so a copy action or an accepted flag
  // afterwards must come from whoever handled it.
  enter.setDropAction(Qt::MoveAction);
  enter.ignore();
  QCoreApplication::sendEvent(target, &enter);
  drag.enter_accepted = enter.isAccepted();
  drag.enter_action = enter.dropAction();
  // Each step lies one pixel further on, so a position tells which event it came from: an enter at
  // (5, 5) is followed by a move at (6, 6) and a drop at (7, 7).
  QDragMoveEvent move(at.toPoint() + QPoint(1, 1), offered, &data, Qt::LeftButton, Qt::NoModifier);
  QCoreApplication::sendEvent(target, &move);
  if (drop) {
    QDropEvent dropped(at + QPointF(2, 2), offered, &data, Qt::LeftButton, Qt::NoModifier);
    dropped.setDropAction(Qt::MoveAction);
    QCoreApplication::sendEvent(target, &dropped);
    drag.drop_action = dropped.dropAction();
  } else {
    QDragLeaveEvent leave;
    QCoreApplication::sendEvent(target, &leave);
  }
  return drag;
}

class FileDropFilterTest : public testing::WidgetAppTest {
 protected:
  FileDropFilterTest() {
    // The view is the Qt parent and deletes the widget, so the fixture keeps a plain pointer.
    render_ = new RenderWidget(&view_);
    // The offset makes widget and view coordinates differ, so a position reported without
    // conversion would fail the comparisons.
    render_->setGeometry(10, 20, 200, 100);
    // Set before the filter is made, so the filter starts with a render widget in place; replacing
    // it later has a test of its own.
    view_.setFocusProxy(render_);
    new FileDropFilter(&view_, [this](const bridge::Json& payload) { heard_.push_back(payload.dump()); });
  }

  QWidget view_;
  RenderWidget* render_;
  std::vector<std::string> heard_;
};

TEST_F(FileDropFilterTest, TakesADragOfLocalFilesAsACopyAndTellsThePage) {
  QMimeData data;
  // The web address between the two files must be left out of the paths, and the text added below
  // must not turn this into a drag for the engine.
  data.setUrls({QUrl::fromLocalFile("/tmp/drop me.png"), QUrl("https://example.com/x"), QUrl::fromLocalFile("/srv/b")});
  data.setText("also text");
  const Drag drag = drag_over(render_, data, QPointF(5, 5));

  EXPECT_TRUE(drag.enter_accepted);
  EXPECT_EQ(drag.enter_action, Qt::CopyAction);
  EXPECT_EQ(drag.drop_action, Qt::CopyAction);
  EXPECT_TRUE(render_->seen.empty()) << "the engine saw the file drag";
  // Positions count from the view's top-left, where the render widget sits at (10, 20).
  EXPECT_EQ(heard_, (std::vector<std::string>{
                        R"({"type":"drag-enter","paths":["/tmp/drop me.png","/srv/b"],"position":{"x":15,"y":25}})",
                        R"({"type":"drag-over","position":{"x":16,"y":26}})",
                        R"({"type":"drag-drop","paths":["/tmp/drop me.png","/srv/b"],"position":{"x":17,"y":27}})",
                    }));
}

TEST_F(FileDropFilterTest, ADropWhoseDataComesBackEmptyKeepsThePathsOfItsEnter) {
  QMimeData at_enter;
  at_enter.setUrls({QUrl::fromLocalFile("/tmp/kept.png")});
  QMimeData at_drop;
  // The drop still names the URL format but carries no bytes, so the path it reports can only be
  // the one remembered from the enter.
  at_drop.setData("text/uri-list", QByteArray());
  const Qt::DropActions offered = Qt::CopyAction | Qt::MoveAction;
  QDragEnterEvent enter(QPoint(0, 0), offered, &at_enter, Qt::LeftButton, Qt::NoModifier);
  QCoreApplication::sendEvent(render_, &enter);
  QDropEvent drop(QPointF(1, 1), offered, &at_drop, Qt::LeftButton, Qt::NoModifier);
  QCoreApplication::sendEvent(render_, &drop);
  ASSERT_EQ(heard_.size(), 2u);
  EXPECT_EQ(heard_[1], R"({"type":"drag-drop","paths":["/tmp/kept.png"],"position":{"x":11,"y":21}})");
  EXPECT_EQ(drop.dropAction(), Qt::CopyAction);
  EXPECT_TRUE(render_->seen.empty());
}

TEST_F(FileDropFilterTest, TellsTheLeaveOfAFileDrag) {
  QMimeData data;
  data.setUrls({QUrl::fromLocalFile("/tmp/a.txt")});
  drag_over(render_, data, QPointF(0, 0), /*drop=*/false);
  // Enter, move and leave give one payload each; the last carries neither paths nor a position.
  ASSERT_EQ(heard_.size(), 3u);
  EXPECT_EQ(heard_[2], R"({"type":"drag-leave"})");
  EXPECT_TRUE(render_->seen.empty());
}

TEST_F(FileDropFilterTest, PassesEveryOtherDragToTheEngineUntouched) {
  QMimeData text;
  text.setText("moved inside the page");
  QMimeData link;
  // A URL alone does not make a file drag: with no local file among the URLs, the drag belongs to
  // the engine.
  link.setUrls({QUrl("https://example.com/page")});
  QMimeData html;
  html.setHtml("<b>bold</b>");
  for (const QMimeData* data : {&text, &link, &html}) {
    render_->seen.clear();
    drag_over(render_, *data, QPointF(5, 5));
    EXPECT_EQ(render_->seen, (std::vector<std::string>{"enter", "move", "drop"})) << data->formats().join(',').toStdString();
    render_->seen.clear();
    drag_over(render_, *data, QPointF(5, 5), /*drop=*/false);
    EXPECT_EQ(render_->seen, (std::vector<std::string>{"enter", "move", "leave"}));
  }
  EXPECT_TRUE(heard_.empty());
}

TEST_F(FileDropFilterTest, WatchesARenderWidgetThatReplacesTheFirst) {
  // The new widget is left at the view's top-left corner, so no offset is added: an enter at (1,
  // 1) ends in a drop at (3, 3).
  auto* fresh = new RenderWidget(&view_);
  view_.setFocusProxy(fresh);
  QMimeData data;
  data.setUrls({QUrl::fromLocalFile("/tmp/later.pdf")});
  drag_over(fresh, data, QPointF(1, 1));
  EXPECT_TRUE(fresh->seen.empty());
  ASSERT_EQ(heard_.size(), 3u);
  EXPECT_EQ(heard_.back(), R"({"type":"drag-drop","paths":["/tmp/later.pdf"],"position":{"x":3,"y":3}})");
}

}  // namespace
}  // namespace tavrin::shell
