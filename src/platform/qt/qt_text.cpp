/*
 * Decodes through QStringDecoder because its ConvertInitialBom flag keeps a leading U+FEFF that
 * the default drops.
 */
#include "platform/qt/qt_text.h"

#include <QStringDecoder>

namespace tavrin::platform::qt {

QString utf8_qstring(std::string_view utf8) {
  QStringDecoder decode(QStringConverter::Utf8, QStringConverter::Flag::ConvertInitialBom);
  return decode(QByteArrayView(utf8.data(), static_cast<qsizetype>(utf8.size())));
}

}  // namespace tavrin::platform::qt
