// The floor the benchmarks compare the toolbox with: a minimal Qt WebEngine program of ours
// showing one page of static Chinese text, with the toolbox's engine flags. With --channel
// the page also gets a bare web channel with one object, `probe`, whose `ping` does nothing
// and whose `echo` answers its argument.
#include <QApplication>
#include <QFile>
#include <QObject>
#include <QWebChannel>
#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <QWebEngineScript>
#include <QWebEngineScriptCollection>
#include <QWebEngineView>

namespace {

class Probe final : public QObject {
  Q_OBJECT
 public:
  using QObject::QObject;
  Q_INVOKABLE void ping() {}
  Q_INVOKABLE QString echo(const QString& text) { return text; }
};

constexpr char kPage[] = R"(<!doctype html>
<html lang="zh-CN"><head><meta charset="utf-8"><title>岚舟</title></head>
<body><h1>静态页面</h1><p>这是一页静态的中文文字，用来衡量网页引擎本身的启动时间和内存。</p></body></html>)";

constexpr char kChannelBoot[] = R"JS(
new QWebChannel(qt.webChannelTransport, function (channel) { window.probe = channel.objects.probe; });
)JS";

}  // namespace

int main(int argc, char** argv) {
  // The toolbox's engine flags: all pages of one site share a renderer.
  QByteArray flags = qgetenv("QTWEBENGINE_CHROMIUM_FLAGS");
  if (!flags.contains("--process-per-site")) qputenv("QTWEBENGINE_CHROMIUM_FLAGS", flags + " --process-per-site");
  QApplication app(argc, argv);
  const bool with_channel = app.arguments().contains(QStringLiteral("--channel"));

  QWebEngineView view;
  auto* page = new QWebEnginePage(&view);
  view.setPage(page);
  if (with_channel) {
    auto* channel = new QWebChannel(page);
    channel->registerObject(QStringLiteral("probe"), new Probe(channel));
    page->setWebChannel(channel);
    QFile library(QStringLiteral(":/qtwebchannel/qwebchannel.js"));
    library.open(QIODevice::ReadOnly);
    QWebEngineScript script;
    script.setSourceCode(QString::fromUtf8(library.readAll()) + QString::fromUtf8(kChannelBoot));
    script.setInjectionPoint(QWebEngineScript::DocumentCreation);
    script.setWorldId(QWebEngineScript::MainWorld);
    page->scripts().insert(script);
  }
  page->setHtml(QString::fromUtf8(kPage));
  view.resize(1280, 800);
  view.show();
  return app.exec();
}

#include "minimal_page.moc"
