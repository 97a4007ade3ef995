/*
 * Checks a language tag against the grammar and picks out the subtags that matter for choosing a
 * recognizer. Whole-tag forms are tried first; other tags are split at the dashes and read left to
 * right with one index, which moves on only when a subtag fits the part expected next. Whatever is
 * left over at the end decides between a result and nullopt.
 */
#include "ocr/language_tag.h"

#include <array>
#include <vector>

namespace tavrin::ocr {

namespace {

// Plain ASCII ranges do not depend on the locale and, unlike std::isalpha, are defined for
// negative char values.
bool is_alpha(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool is_digit(char c) { return c >= '0' && c <= '9'; }
bool is_alnum(char c) { return is_alpha(c) || is_digit(c); }

char lower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

std::string lowered(std::string_view text) {
  std::string out(text);
  for (char& c : out) c = lower(c);
  return out;
}

// True for empty text, so the length limits have to come from the callers.
template <typename Pred>
bool all_of(std::string_view s, Pred pred) {
  for (char c : s) {
    if (!pred(c)) return false;
  }
  return true;
}

bool alpha_of(std::string_view s, std::size_t min, std::size_t max) {
  return s.size() >= min && s.size() <= max && all_of(s, is_alpha);
}
bool alnum_of(std::string_view s, std::size_t min, std::size_t max) {
  return s.size() >= min && s.size() <= max && all_of(s, is_alnum);
}

// The tags of RFC 5646 kept for compatibility, which the grammar of the rest does not describe.
constexpr std::array<std::string_view, 26> kGrandfathered{
    "en-gb-oed", "i-ami",     "i-bnn",     "i-default",   "i-enochian",  "i-hak",    "i-klingon",
    "i-lux",     "i-mingo",   "i-navajo",  "i-pwn",       "i-tao",       "i-tay",    "i-tsu",
    "sgn-be-fr", "sgn-be-nl", "sgn-ch-de", "art-lojban",  "cel-gaulish", "no-bok",   "no-nyn",
    "zh-guoyu",  "zh-hakka",  "zh-min",    "zh-min-nan",  "zh-xiang"};

// The parts are views into `tag` and are good only as long as its text. No part is ever empty,
// which lets later code read parts[i][0]; "", "zh-" and "zh--cn" all give nullopt.
std::optional<std::vector<std::string_view>> split_subtags(std::string_view tag) {
  std::vector<std::string_view> parts;
  std::size_t start = 0;
  for (;;) {
    const std::size_t dash = tag.find('-', start);
    const std::string_view part = tag.substr(start, dash == std::string_view::npos ? std::string_view::npos : dash - start);
    if (part.empty()) return std::nullopt;
    parts.push_back(part);
    if (dash == std::string_view::npos) return parts;
    start = dash + 1;
  }
}

// privateuse = "x" 1*("-" (1*8alphanum)), from `i` to the end.
bool private_use_from(const std::vector<std::string_view>& parts, std::size_t i) {
  // The range check must come first, as the rest index `parts`. A lone "x" fails because at least
  // one subtag has to follow.
  if (i >= parts.size() || lower(parts[i][0]) != 'x' || parts[i].size() != 1 || i + 1 == parts.size()) return false;
  for (std::size_t j = i + 1; j < parts.size(); ++j) {
    if (!alnum_of(parts[j], 1, 8)) return false;
  }
  return true;
}

}  // namespace

std::optional<LanguageTag> parse_language_tag(std::string_view tag) {
  LanguageTag out;
  const std::string low = lowered(tag);
  // These go first because the rules below would refuse "i-ami" for its one-letter start and would
  // read "zh-min-nan" as a language with two extlangs.
  for (std::string_view g : kGrandfathered) {
    if (low == g) {
      out.grandfathered = true;
      return out;
    }
  }
  const auto split = split_subtags(tag);
  if (!split) return std::nullopt;
  const std::vector<std::string_view>& parts = *split;
  // Has to precede the language check, which would refuse the single letter of "x-foo".
  if (private_use_from(parts, 0)) {
    out.private_use = true;
    return out;
  }

  std::size_t i = 0;
  const std::string_view language = parts[i];
  if (!alpha_of(language, 2, 8)) return std::nullopt;
  out.language = lowered(language);
  ++i;
  // extlang = 3ALPHA *2("-" 3ALPHA), only after a language of two or three letters.
  if (language.size() <= 3) {
    // In "zh-cmn-Hans-CN" this takes "cmn" and stops at "Hans", which has four letters; the next
    // two steps then give script "hans" and region "cn".
    for (int n = 0; n < 3 && i < parts.size() && alpha_of(parts[i], 3, 3); ++n, ++i) out.has_extlang = true;
  }
  // The index advances only when the subtag fits, so a missing script leaves it for the region
  // test.
  if (i < parts.size() && alpha_of(parts[i], 4, 4)) out.script = lowered(parts[i++]);
  if (i < parts.size() && (alpha_of(parts[i], 2, 2) || (parts[i].size() == 3 && all_of(parts[i], is_digit)))) {
    out.region = lowered(parts[i++]);
  }
  // variant = 5*8alphanum / (DIGIT 3alphanum)
  while (i < parts.size() &&
         (alnum_of(parts[i], 5, 8) || (parts[i].size() == 4 && is_digit(parts[i][0]) && alnum_of(parts[i], 4, 4)))) {
    // A four-character variant must start with a digit, as in "1994"; this keeps it apart from a
    // script.
    ++i;
  }
  // extension = singleton 1*("-" (2*8alphanum)); the singleton is any alphanumeric but x.
  while (i < parts.size() && parts[i].size() == 1 && is_alnum(parts[i][0]) && lower(parts[i][0]) != 'x') {
    ++i;
    std::size_t n = 0;
    // Stops at the next singleton, which is too short to match, so the outer loop can start
    // another extension there.
    for (; i < parts.size() && alnum_of(parts[i], 2, 8); ++i) ++n;
    // A singleton needs a subtag of its own: "en-a" and "en-a-b" are both refused.
    if (n == 0) return std::nullopt;
  }
  // Only a private-use tail may remain. "en-x-foo" passes with private_use still false, since it
  // has a language; "en-us-gb" fails on the leftover "gb".
  if (i == parts.size() || private_use_from(parts, i)) return out;
  return std::nullopt;
}

}  // namespace tavrin::ocr
