/*
 * Serves the clipboard through QClipboard. A change signal leads to a fresh read, whose text goes
 * to the subscribers, or nullopt when it is empty; a write is confirmed by asking afterwards
 * whether the program owns the clipboard.
 */
#include "platform/qt/qt_clipboard_service.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

#include "platform/qt/qt_text.h"

namespace tavrin::platform::qt {

QtClipboardService::QtClipboardService() {
  connect(QGuiApplication::clipboard(), &QClipboard::changed, this, [this](QClipboard::Mode mode) {
    // The signal also fires for the primary selection, which subscribers must not hear about.
    if (mode == QClipboard::Clipboard) changed_.notify(changed_text(read_text()));
  });
}

base::Result<std::string> QtClipboardService::read_text() {
  const QMimeData* data = QGuiApplication::clipboard()->mimeData(QClipboard::Clipboard);
  // Nothing usable counts as an empty text, not as a failure.
  if (!data || data->hasFormat(QLatin1String(kPasswordManagerHint)) || !data->hasText()) return std::string();
  QString text = data->text();
  // Like a C string on the clipboard, the text ends at its first NUL.
  if (const auto nul = text.indexOf(QChar(0)); nul >= 0) text.truncate(nul);
  return text.toStdString();  // unpaired surrogates become U+FFFD
}

base::Result<base::Done> QtClipboardService::write_text(std::string_view text) {
  QClipboard* clipboard = QGuiApplication::clipboard();
  clipboard->setText(utf8_qstring(text), QClipboard::Clipboard);
  // setText returns nothing, so ownership has to tell whether it worked.
  if (!clipboard->ownsClipboard()) return base::Failure{kClipboardNotTaken};
  return base::Done{};
}

Subscription QtClipboardService::subscribe(ChangeHandler on_change) {
  return changed_.add(std::move(on_change));
}

}  // namespace tavrin::platform::qt
