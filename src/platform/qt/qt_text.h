#pragma once
// Our UTF-8 texts as Qt strings.
#include <QString>
#include <string_view>

namespace tavrin::platform::qt {

// UTF-8 text as a QString, character for character: a leading U+FEFF is text, not a byte-order
// mark (QString::fromUtf8 would drop it); ill-formed sequences become U+FFFD.
QString utf8_qstring(std::string_view utf8);

}  // namespace tavrin::platform::qt
