// Test tool: a small window that starts a real drag (XDND) when the left button is pressed on
// it, carrying the given files as text/uri-list, or a plain text. The end-to-end tests move the
// pointer with xdotool to carry the drag over the toolbox's windows.
//
//   drag_source [--at X,Y] --files PATH...   drag the files (file:// URLs)
//   drag_source [--at X,Y] --text TEXT       drag a plain text
//
// Prints "ready X Y W H" (the window's place on the screen) once it is shown, "dragging" when
// the drag starts and "result copy|move|link|ignore" when it ends, then quits.
#include <QApplication>
#include <QDrag>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QTimer>
#include <QUrl>
#include <QWidget>
#include <cstdio>
#include <cstring>
#include <memory>

namespace {

const char* action_name(Qt::DropAction action) {
  switch (action) {
    case Qt::CopyAction: return "copy";
    case Qt::MoveAction: return "move";
    case Qt::LinkAction: return "link";
    default: return "ignore";
  }
}

class Source final : public QWidget {
 public:
  explicit Source(std::unique_ptr<QMimeData> data) : data_(std::move(data)) {
    setWindowTitle(QStringLiteral("drag source"));
    setWindowFlags(Qt::Window | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
    setFixedSize(80, 80);
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter(this).fillRect(rect(), QColor(0xe0, 0x6c, 0x1f));
  }

  void showEvent(QShowEvent*) override {
    QTimer::singleShot(0, this, [this] {
      const QPoint at = mapToGlobal(QPoint(0, 0));
      std::printf("ready %d %d %d %d\n", at.x(), at.y(), width(), height());
      std::fflush(stdout);
    });
  }

  void mousePressEvent(QMouseEvent* event) override {
    if (event->button() != Qt::LeftButton || !data_) return;
    auto* drag = new QDrag(this);
    drag->setMimeData(data_.release());
    std::printf("dragging\n");
    std::fflush(stdout);
    const Qt::DropAction result = drag->exec(Qt::CopyAction | Qt::MoveAction | Qt::LinkAction, Qt::CopyAction);
    std::printf("result %s\n", action_name(result));
    std::fflush(stdout);
    QCoreApplication::quit();
  }

 private:
  std::unique_ptr<QMimeData> data_;
};

int usage() {
  std::fprintf(stderr, "usage: drag_source [--at X,Y] --files PATH... | --text TEXT\n");
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QPoint at(20, 20);
  auto data = std::make_unique<QMimeData>();
  bool given = false;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--at") == 0 && i + 1 < argc) {
      const QStringList xy = QString::fromLocal8Bit(argv[++i]).split(QLatin1Char(','));
      if (xy.size() != 2) return usage();
      at = QPoint(xy[0].toInt(), xy[1].toInt());
    } else if (std::strcmp(argv[i], "--text") == 0 && i + 1 < argc) {
      data->setText(QString::fromLocal8Bit(argv[++i]));
      given = true;
    } else if (std::strcmp(argv[i], "--files") == 0 && i + 1 < argc) {
      QList<QUrl> urls;
      while (i + 1 < argc) urls << QUrl::fromLocalFile(QString::fromLocal8Bit(argv[++i]));
      data->setUrls(urls);
      given = true;
    } else {
      return usage();
    }
  }
  if (!given) return usage();
  Source source(std::move(data));
  source.move(at);
  source.show();
  // A test that never drags must not leave the tool behind.
  QTimer::singleShot(120000, &app, &QCoreApplication::quit);
  return app.exec();
}
