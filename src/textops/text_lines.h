#pragma once
// Lines of a text: split at each "\n", a "\r" right before it belongs to the break, and a
// final break opens no further line ("a\n" is one line, "" is none).
#include <cstddef>
#include <string>
#include <string_view>

namespace tavrin::textops {

template <typename Fn>
void for_each_line(std::string_view text, Fn&& fn) {
  std::size_t start = 0;
  while (start < text.size()) {
    const std::size_t feed = text.find('\n', start);
    if (feed == std::string_view::npos) {
      fn(text.substr(start));
      return;
    }
    std::size_t end = feed;
    if (end > start && text[end - 1] == '\r') --end;
    fn(text.substr(start, end - start));
    start = feed + 1;
  }
}

// Every line without White_Space at its ends; lines left empty are dropped; joined by "\n".
std::string trim_lines(std::string_view text);

// Every line at its first occurrence only (compared byte for byte); joined by "\n".
std::string dedupe_lines(std::string_view text);

}  // namespace tavrin::textops
