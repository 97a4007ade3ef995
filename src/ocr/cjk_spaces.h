#pragma once
// The engine puts a blank between neighbouring Chinese characters; a reader wants none there.
#include <string>
#include <string_view>

namespace tavrin::ocr {

// True for the characters whose neighbouring blanks are dropped: CJK ideographs (U+4E00-9FFF,
// extension A U+3400-4DBF), CJK symbols and punctuation (U+3000-303F) and full-width forms
// (U+FF00-FFEF). Kana and Hangul are not among them.
bool is_cjk(char32_t cp);

// `line` (UTF-8; invalid bytes become U+FFFD) without each U+0020 whose two neighbours, as the
// line came in, are both CJK characters. A blank at either end stays, and so does each of two
// blanks in a row.
std::string drop_cjk_spaces(std::string_view line);

}  // namespace tavrin::ocr
