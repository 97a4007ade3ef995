// Test tool: puts a text on the X clipboard the way a password manager does (with the
// x-kde-passwordManagerHint target beside it) and serves it until another program takes the
// clipboard or 60 seconds pass. Prints "ready" once it owns the clipboard.
#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <QTimer>
#include <cstdio>

int main(int argc, char** argv) {
  QGuiApplication app(argc, argv);
  if (argc < 2) {
    std::fprintf(stderr, "usage: clip_offer TEXT\n");
    return 2;
  }
  auto data = std::make_unique<QMimeData>();
  data->setText(QString::fromLocal8Bit(argv[1]));
  data->setData(QStringLiteral("x-kde-passwordManagerHint"), QByteArrayLiteral("secret"));
  QClipboard* clipboard = QGuiApplication::clipboard();
  clipboard->setMimeData(data.release(), QClipboard::Clipboard);
  QObject::connect(clipboard, &QClipboard::changed, &app, [clipboard](QClipboard::Mode mode) {
    if (mode == QClipboard::Clipboard && !clipboard->ownsClipboard()) QCoreApplication::quit();
  });
  QTimer::singleShot(60000, &app, &QCoreApplication::quit);
  std::printf("ready\n");
  std::fflush(stdout);
  return app.exec();
}
