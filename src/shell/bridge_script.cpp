/*
 * Reads both scripts from the program's Qt resources anew on each call.
 */
#include "shell/bridge_script.h"

#include <QFile>

namespace tavrin::shell {

namespace {

QString resource_text(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return {};
  return QString::fromUtf8(file.readAll());
}

}  // namespace

QString bridge_script_source() {
  const QString library = resource_text(QStringLiteral(":/qtwebchannel/qwebchannel.js"));
  if (library.isEmpty()) return {};
  // The line break keeps a closing line comment in the library from swallowing the start of the
  // next script.
  return library + QLatin1Char('\n') + resource_text(QStringLiteral(":/tavrin/shell/page_bridge.js"));
}

}  // namespace tavrin::shell
