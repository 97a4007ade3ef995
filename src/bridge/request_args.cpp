/*
 * Turns the argument text of a page's call into a JSON object through checks in a fixed order: a
 * bracket count refuses deep nesting, a UTF-8 check follows, then a recursive-descent reader
 * builds the value, and last its top-level type is tested. The reader's methods share one cursor
 * that only moves forward; each returns false at the first error, which is passed up unchanged and
 * may leave a half-filled value that the entry point drops. The order matters, because the reader
 * itself checks neither depth nor encoding.
 */
#include "bridge/request_args.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <locale.h>
#include <string>

#include "base/utf8.h"

namespace tavrin::bridge {

namespace {

using nlohmann::json;

// Reads JSON text into a value the way nlohmann's parser does (same numbers, strings, last of
// duplicate keys), but copies each run of plain string bytes in one piece: the page sends
// megabytes of text in one argument, and a character-at-a-time lexer was most of the cost.
// Recursion is bounded: the caller has refused text nested deeper than kMaxArgumentDepth.
class Reader {
 public:
  explicit Reader(std::string_view text) : p_(text.data()), end_(text.data() + text.size()) {}

  // Requires one value with nothing but blanks around it: for "{} x" the value is read, the cursor
  // stops at x and the answer is false.
  bool document(json& out) {
    skip_blanks();
    if (!value(out)) return false;
    skip_blanks();
    return p_ == end_;
  }

 private:
  void skip_blanks() {
    while (p_ < end_ && (*p_ == ' ' || *p_ == '\t' || *p_ == '\n' || *p_ == '\r')) ++p_;
  }

  bool literal(std::string_view word) {
    // The length is compared first, so memcmp never reads past the end of a cut-off word such as
    // "tru".
    if (static_cast<std::size_t>(end_ - p_) < word.size() || std::memcmp(p_, word.data(), word.size()) != 0) return false;
    p_ += word.size();
    return true;
  }

  // Picks the method from the first byte, with blanks already skipped by the caller. A byte that
  // opens nothing else goes to number(), which refuses it unless it is a minus or a digit.
  bool value(json& out) {
    if (p_ == end_) return false;
    switch (*p_) {
      case '{': return object(out);
      case '[': return array(out);
      case '"': {
        std::string s;
        if (!string(s)) return false;
        out = std::move(s);
        return true;
      }
      case 't': out = true; return literal("true");
      case 'f': out = false; return literal("false");
      case 'n': out = nullptr; return literal("null");
      default: return number(out);
    }
  }

  bool object(json& out) {
    ++p_;  // {
    out = json::object();
    skip_blanks();
    if (p_ < end_ && *p_ == '}') {
      ++p_;
      return true;
    }
    for (;;) {
      skip_blanks();
      std::string key;
      if (p_ == end_ || *p_ != '"' || !string(key)) return false;
      skip_blanks();
      if (p_ == end_ || *p_ != ':') return false;
      ++p_;
      skip_blanks();
      json member;
      if (!value(member)) return false;
      // Assigning through operator[] lets a later duplicate win: {"a":1,"a":2} ends with a = 2.
      out[std::move(key)] = std::move(member);
      skip_blanks();
      if (p_ == end_) return false;
      if (*p_ == '}') {
        ++p_;
        return true;
      }
      if (*p_++ != ',') return false;
    }
  }

  bool array(json& out) {
    ++p_;  // [
    out = json::array();
    skip_blanks();
    if (p_ < end_ && *p_ == ']') {
      ++p_;
      return true;
    }
    for (;;) {
      skip_blanks();
      json item;
      if (!value(item)) return false;
      out.push_back(std::move(item));
      skip_blanks();
      if (p_ == end_) return false;
      if (*p_ == ']') {
        ++p_;
        return true;
      }
      // After a comma the loop demands another item, so "[1,]" fails: value() meets the bracket
      // and number() refuses it.
      if (*p_++ != ',') return false;
    }
  }

  // Reads exactly four hex digits, highest first, in either case: "00e9" gives 0xE9.
  bool hex4(std::uint32_t& unit) {
    if (end_ - p_ < 4) return false;
    unit = 0;
    for (int i = 0; i < 4; ++i) {
      const char c = *p_++;
      unit <<= 4;
      if (c >= '0' && c <= '9') unit |= static_cast<std::uint32_t>(c - '0');
      else if (c >= 'a' && c <= 'f') unit |= static_cast<std::uint32_t>(c - 'a' + 10);
      else if (c >= 'A' && c <= 'F') unit |= static_cast<std::uint32_t>(c - 'A' + 10);
      else return false;
    }
    return true;
  }

  bool string(std::string& out) {
    ++p_;  // opening quote
    // Start of the bytes not yet copied to out; they are appended in one piece when an escape or
    // the closing quote is reached.
    const char* run = p_;
    // The closing quote is at least this far: reserve for a string without escapes.
    if (const void* quote = std::memchr(p_, '"', static_cast<std::size_t>(end_ - p_))) {
      out.reserve(static_cast<std::size_t>(static_cast<const char*>(quote) - p_));
    }
    while (p_ < end_) {
      // Unsigned, so that UTF-8 bytes from 0x80 up are not taken for negative values and refused
      // as control characters below.
      const auto c = static_cast<unsigned char>(*p_);
      if (c == '"') {
        out.append(run, p_);
        ++p_;
        return true;
      }
      if (c < 0x20) return false;
      if (c != '\\') {
        ++p_;
        continue;
      }
      out.append(run, p_);
      ++p_;
      if (p_ == end_) return false;
      switch (*p_++) {
        case '"': out += '"'; break;
        case '\\': out += '\\'; break;
        case '/': out += '/'; break;
        case 'b': out += '\b'; break;
        case 'f': out += '\f'; break;
        case 'n': out += '\n'; break;
        case 'r': out += '\r'; break;
        case 't': out += '\t'; break;
        case 'u': {
          std::uint32_t unit = 0;
          if (!hex4(unit)) return false;
          char32_t cp = unit;
          if (unit >= 0xD800 && unit <= 0xDBFF) {
            std::uint32_t low = 0;
            if (end_ - p_ < 2 || p_[0] != '\\' || p_[1] != 'u') return false;
            p_ += 2;
            if (!hex4(low) || low < 0xDC00 || low > 0xDFFF) return false;
            cp = 0x10000 + ((unit - 0xD800) << 10) + (low - 0xDC00);
          } else if (unit >= 0xDC00 && unit <= 0xDFFF) {
            return false;
          }
          base::append_utf8(out, cp);
          break;
        }
        default: return false;
      }
      // The next run starts after the escape, so its raw characters are not copied as well.
      run = p_;
    }
    return false;
  }

  // -?(0|[1-9][0-9]*)(\.[0-9]+)?([eE][+-]?[0-9]+)?; integers as int64 (negative) or uint64,
  // floats and integers out of range as double, like nlohmann.
  bool number(json& out) {
    const char* start = p_;
    const auto digits = [this] {
      const char* from = p_;
      while (p_ < end_ && *p_ >= '0' && *p_ <= '9') ++p_;
      return p_ > from;
    };
    const bool negative = p_ < end_ && *p_ == '-';
    if (negative) ++p_;
    if (p_ == end_) return false;
    // A leading zero stands alone: for "01" the cursor stops at the 1, where the caller expects a
    // separator or the end and fails.
    if (*p_ == '0') {
      ++p_;
    } else if (!digits()) {
      return false;
    }
    bool integer = true;
    if (p_ < end_ && *p_ == '.') {
      ++p_;
      if (!digits()) return false;
      integer = false;
    }
    if (p_ < end_ && (*p_ == 'e' || *p_ == 'E')) {
      ++p_;
      if (p_ < end_ && (*p_ == '+' || *p_ == '-')) ++p_;
      if (!digits()) return false;
      integer = false;
    }
    // An integer that does not fit falls through to the double path: 18446744073709551616, one
    // above the uint64 maximum, becomes about 1.8e19.
    if (integer) {
      if (negative) {
        std::int64_t v = 0;
        if (std::from_chars(start, p_, v).ec == std::errc()) {
          out = v;
          return true;
        }
      } else {
        std::uint64_t v = 0;
        if (std::from_chars(start, p_, v).ec == std::errc()) {
          out = v;
          return true;
        }
      }
    }
    // As nlohmann reads floats: too large is an error, too small is zero; and the decimal
    // point is '.' whatever the process's locale says.
    static const locale_t c_numbers = newlocale(LC_NUMERIC_MASK, "C", nullptr);
    // strtod_l needs a terminated string, and the number's end inside the text has no terminator.
    const std::string text(start, p_);
    const double v = strtod_l(text.c_str(), nullptr, c_numbers);
    // 1e999 overflows to infinity and is refused, while 1e-999 underflows and is kept as zero.
    if (!std::isfinite(v)) return false;
    out = v;
    return true;
  }

  // Both pointers look into the caller's text, which must outlive the reader; p_ never passes
  // end_.
  const char* p_;
  const char* const end_;
};

}  // namespace

// Uses a counter instead of recursion, so hostile depth costs no stack here. With a limit of 2,
// "[[[" answers true at the third bracket.
bool nests_deeper_than(std::string_view text, std::size_t limit) {
  std::size_t depth = 0;
  const char* p = text.data();
  const char* const end = p + text.size();
  while (p < end) {
    const char c = *p++;
    if (c == '"') {
      // Skip the string: up to the next quote not escaped by a backslash.
      while (p < end) {
        const char s = *p++;
        if (s == '\\') {
          // Skips the escaped byte, so \" does not end the string; the bound covers a backslash
          // that is the last byte.
          if (p < end) ++p;
        } else if (s == '"') {
          break;
        }
      }
    } else if (c == '[' || c == '{') {
      if (++depth > limit) return true;
    } else if ((c == ']' || c == '}') && depth > 0) {
      // Stray closers must not take the unsigned count below zero: "]][" would wrap it to a huge
      // depth.
      --depth;
    }
  }
  return false;
}

base::Result<nlohmann::json> read_request_args(std::string_view text) {
  // Only zero-length text ends here; text of blanks alone reaches the reader, finds no value and
  // is refused.
  if (text.empty()) return nlohmann::json::object();
  if (nests_deeper_than(text, kMaxArgumentDepth)) return base::Failure{kTooDeepText};
  json args;
  // Encoding is checked before reading because string() copies bytes from 0x80 up as they are.
  if (!base::is_valid_utf8(text) || !Reader(text).document(args)) return base::Failure{kNotAnObjectText};
  if (args.is_null()) return nlohmann::json::object();
  if (!args.is_object()) return base::Failure{kNotAnObjectText};
  return args;
}

}  // namespace tavrin::bridge
