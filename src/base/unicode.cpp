/*
 * Trims by whole UTF-8 characters from both ends and answers a view into the caller's text, while
 * case mapping goes through an ICU string and back into a new one.
 */
#include "base/unicode.h"

#include <unicode/uchar.h>
#include <unicode/locid.h>
#include <unicode/unistr.h>

#include "base/utf8.h"

namespace tavrin::base {

bool is_white_space(char32_t cp) {
  // ASCII answers without asking ICU: most texts are mostly ASCII.
  if (cp < 0x80) return cp == ' ' || (cp >= '\t' && cp <= '\r');
  return u_hasBinaryProperty(static_cast<UChar32>(cp), UCHAR_WHITE_SPACE) != 0;
}

std::string_view trim_white_space(std::string_view text) {
  std::size_t begin = 0;
  while (begin < text.size()) {
    std::size_t next = begin;
    if (!is_white_space(next_scalar(text, next))) break;
    begin = next;
  }
  std::size_t end = text.size();
  while (end > begin) {
    // Steps back over continuation bytes to the lead byte: for U+3000, stored as E3 80 80, start
    // moves back two bytes.
    std::size_t start = end - 1;
    while (start > begin && (static_cast<unsigned char>(text[start]) & 0xC0) == 0x80) --start;
    // next_scalar moves the index it is given, so a copy keeps start for the new end.
    std::size_t probe = start;
    if (!is_white_space(next_scalar(text, probe))) break;
    end = start;
  }
  return text.substr(begin, end - begin);
}

bool is_blank(std::string_view text) { return trim_white_space(text).empty(); }

namespace {
template <typename Fn>
std::string map_case(std::string_view text, Fn fn) {
  icu::UnicodeString s = icu::UnicodeString::fromUTF8(
      icu::StringPiece(text.data(), static_cast<int32_t>(text.size())));
  fn(s);
  std::string out;
  s.toUTF8String(out);
  return out;
}
}  // namespace

std::string to_upper_full(std::string_view text) {
  // The root locale keeps language rules such as Turkish out: "i" gives "I" everywhere.
  return map_case(text, [](icu::UnicodeString& s) { s.toUpper(icu::Locale::getRoot()); });
}

std::string to_lower_full(std::string_view text) {
  return map_case(text, [](icu::UnicodeString& s) { s.toLower(icu::Locale::getRoot()); });
}

}  // namespace tavrin::base
