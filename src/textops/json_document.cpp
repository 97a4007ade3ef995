/*
 * Parses a JSON text in one left-to-right pass into a flat array of nodes in document order,
 * stopping at the first failure. The main loop switches between expecting a value and expecting
 * what may follow one, while a stack of node indices tracks the containers still open. Each scalar
 * reader starts on the value's first character, pushes one node on success and leaves the position
 * just past it. A failing step records its kind and byte offset and returns false through all its
 * callers; only then is the offset turned into a line and column.
 */
#include "textops/json_document.h"

#include <charconv>
#include <cstdint>
#include <system_error>

#include "base/ascii.h"
#include "base/utf8.h"

namespace tavrin::textops {

namespace {

bool is_digit(char c) { return c >= '0' && c <= '9'; }

// An error by byte offset, cheap to record while parsing; locate works out the line and column
// once the parse has stopped.
struct Failure {
  JsonErrorKind kind;
  std::size_t offset;
};

JsonError locate(std::string_view text, Failure failure) {
  const std::string_view before = text.substr(0, failure.offset);
  std::size_t line = 1;
  std::size_t line_start = 0;
  for (std::size_t i = 0; i < before.size(); ++i) {
    if (before[i] == '\n') {
      ++line;
      line_start = i + 1;
    }
  }
  return {failure.kind, line, base::count_scalars(before.substr(line_start)) + 1};
}

// True when the digits of a number too large or too small for a double stand for a value of
// at least 1 (overflow) rather than below 1 (underflow to zero).
bool exceeds_one(std::string_view integer_digits, std::string_view fraction_digits,
                 std::string_view exponent) {
  // The place of the decimal point relative to the first nonzero digit: 3 for 123, 0 for 0.5, -2
  // for 0.001. With the exponent added, the value is at least 1 exactly when the sum is above 0:
  // 1e400 gives 401, 0.001e-400 gives -402.
  long long magnitude = 0;
  if (integer_digits != "0") {
    magnitude = static_cast<long long>(integer_digits.size());
  } else {
    const std::size_t nonzero = fraction_digits.find_first_not_of('0');
    // With no nonzero digit the value is zero, whatever the exponent.
    if (nonzero == std::string_view::npos) return false;
    magnitude = -static_cast<long long>(nonzero);
  }
  bool negative = false;
  if (!exponent.empty() && (exponent[0] == '+' || exponent[0] == '-')) {
    negative = exponent[0] == '-';
    exponent.remove_prefix(1);
  }
  long long exp = 0;
  for (const char c : exponent) {
    // Digits past this bound are dropped, so exp stays below 10^10 and cannot overflow however
    // long the exponent is.
    if (exp < 1'000'000'000) exp = exp * 10 + (c - '0');
  }
  return magnitude + (negative ? -exp : exp) > 0;
}

// Good for one run, which moves the document out. In the parsing methods false means that failure_
// is set and the caller must return false at once.
class Reader {
 public:
  explicit Reader(std::string_view text) : text_(text) {}

  std::variant<JsonDocument, JsonError> run() {
    if (text_.size() >= UINT32_MAX) return locate(text_, {JsonErrorKind::UnexpectedEnd, 0});
    doc_.source = text_;
    // Every value but the last takes at least two bytes ("1,"), so this is never outgrown and
    // the nodes are never moved; pages the parse does not reach are never touched.
    doc_.nodes.reserve(text_.size() / 2 + 1);
    if (!parse()) return locate(text_, failure_);
    return std::move(doc_);
  }

 private:
  // Returns false so that a caller can record the error and leave in one statement. Callers pass
  // the false on without calling fail again, which keeps the innermost position.
  bool fail(JsonErrorKind kind, std::size_t offset) {
    failure_ = {kind, offset};
    return false;
  }

  bool at_end() const { return pos_ >= text_.size(); }

  void skip_blanks() {
    while (pos_ < text_.size()) {
      const char c = text_[pos_];
      if (c != ' ' && c != '\t' && c != '\n' && c != '\r') return;
      ++pos_;
    }
  }

  // The first `end` is one past the node itself, which is final for a scalar; a container's is set
  // again when it closes.
  JsonNode& push(JsonKind kind) {
    JsonNode& node = doc_.nodes.emplace_back();
    node.kind = kind;
    node.end = static_cast<std::uint32_t>(doc_.nodes.size());
    return node;
  }

  // All nodes pushed since the container opened lie inside it, so the node count is its end.
  // [1,[2]] gives the nodes outer, 1, inner, 2, and both containers get end 4.
  void close_container() {
    doc_.nodes[open_.back()].end = static_cast<std::uint32_t>(doc_.nodes.size());
    open_.pop_back();
  }

  // The index is taken before the push, so it names the new node. The depth is checked first: 128
  // open containers are allowed, and the next opening bracket fails at its own position.
  bool open_container(JsonKind kind) {
    if (open_.size() == kMaxJsonDepth) return fail(JsonErrorKind::TooDeep, pos_);
    open_.push_back(doc_.nodes.size());
    push(kind);
    ++pos_;
    return true;
  }

  // A key, the colon after it, and the blanks around them.
  bool read_key() {
    skip_blanks();
    if (at_end()) return fail(JsonErrorKind::UnexpectedEnd, pos_);
    if (text_[pos_] != '"') return fail(JsonErrorKind::ExpectedKey, pos_);
    if (!read_string()) return false;
    skip_blanks();
    if (at_end()) return fail(JsonErrorKind::UnexpectedEnd, pos_);
    if (text_[pos_] != ':') return fail(JsonErrorKind::ExpectedColon, pos_);
    ++pos_;
    return true;
  }

  // The whole document as a loop over an explicit stack of open containers.
  bool parse() {
    // True at the start and after a comma or a colon: a value must come next. False once a value
    // has ended: only a comma, the matching closing bracket or the end of the text may follow.
    bool want_value = true;
    for (;;) {
      if (want_value) {
        skip_blanks();
        if (at_end()) return fail(JsonErrorKind::UnexpectedEnd, pos_);
        const char c = text_[pos_];
        if (c == '{' || c == '[') {
          const bool object = c == '{';
          if (!open_container(object ? JsonKind::Object : JsonKind::Array)) return false;
          skip_blanks();
          // Empty containers are closed here because the code below accepts a closing bracket only
          // after a value. Otherwise want_value stays true, and an object's first key is read now
          // so that the next pass finds its value.
          if (!at_end() && text_[pos_] == (object ? '}' : ']')) {
            ++pos_;
            close_container();
            want_value = false;
          } else if (object && !read_key()) {
            return false;
          }
          continue;
        }
        if (!read_scalar()) return false;
        want_value = false;
        continue;
      }

      skip_blanks();
      // A value ended with nothing open, so it was the root.
      if (open_.empty()) {
        if (!at_end()) return fail(JsonErrorKind::TrailingCharacters, pos_);
        return true;
      }
      if (at_end()) return fail(JsonErrorKind::UnexpectedEnd, pos_);
      const bool object = doc_.nodes[open_.back()].kind == JsonKind::Object;
      const char c = text_[pos_];
      if (c == ',') {
        ++pos_;
        skip_blanks();
        // Either bracket after a comma counts as a trailing comma, even one that does not match
        // the container. The error points at the bracket: column 4 in [1,].
        if (!at_end() && (text_[pos_] == ']' || text_[pos_] == '}')) {
          return fail(JsonErrorKind::TrailingComma, pos_);
        }
        if (object && !read_key()) return false;
        want_value = true;
      } else if (c == (object ? '}' : ']')) {
        ++pos_;
        // want_value stays false, since the closed container is itself a finished value of its
        // parent.
        close_container();
      } else {
        return fail(object ? JsonErrorKind::ExpectedCommaOrBrace
                           : JsonErrorKind::ExpectedCommaOrBracket,
                    pos_);
      }
    }
  }

  bool read_scalar() {
    const char c = text_[pos_];
    if (c == '"') return read_string();
    if (c == '-' || is_digit(c)) return read_number();
    if (c == 't') return read_literal("true", JsonKind::True);
    if (c == 'f') return read_literal("false", JsonKind::False);
    if (c == 'n') return read_literal("null", JsonKind::Null);
    return fail(JsonErrorKind::ExpectedValue, pos_);
  }

  // Points at the first character that differs: "trux" fails at offset 3, while "tru" ends as
  // UnexpectedEnd. Text glued to the word, as in "truex", is left for the main loop to reject.
  bool read_literal(std::string_view word, JsonKind kind) {
    for (std::size_t i = 0; i < word.size(); ++i) {
      if (pos_ + i >= text_.size()) return fail(JsonErrorKind::UnexpectedEnd, text_.size());
      if (text_[pos_ + i] != word[i]) return fail(JsonErrorKind::InvalidLiteral, pos_ + i);
    }
    pos_ += word.size();
    push(kind);
    return true;
  }

  // Four hex digits at pos_, consumed.
  bool read_hex4(char32_t& unit) {
    unit = 0;
    for (int i = 0; i < 4; ++i) {
      if (at_end()) return fail(JsonErrorKind::UnexpectedEnd, pos_);
      const int v = base::hex_digit_value(text_[pos_]);
      if (v < 0) return fail(JsonErrorKind::InvalidEscape, pos_);
      unit = unit * 16 + static_cast<char32_t>(v);
      ++pos_;
    }
    return true;
  }

  // An escape after its backslash, appended to `out`.
  bool read_escape(std::string& out) {
    if (at_end()) return fail(JsonErrorKind::UnexpectedEnd, pos_);
    // The backslash; surrogate errors point here even when they are found several characters
    // later.
    const std::size_t escape_at = pos_ - 1;
    switch (text_[pos_++]) {
      case '"': out += '"'; return true;
      case '\\': out += '\\'; return true;
      case '/': out += '/'; return true;
      case 'b': out += '\b'; return true;
      case 'f': out += '\f'; return true;
      case 'n': out += '\n'; return true;
      case 'r': out += '\r'; return true;
      case 't': out += '\t'; return true;
      case 'u': break;
      default: return fail(JsonErrorKind::InvalidEscape, pos_ - 1);
    }
    char32_t unit = 0;
    if (!read_hex4(unit)) return false;
    if (unit >= 0xDC00 && unit <= 0xDFFF) return fail(JsonErrorKind::LoneSurrogate, escape_at);
    if (unit >= 0xD800 && unit <= 0xDBFF) {
      // The second half must follow at once. A text that ends here yields an empty view and so
      // reports LoneSurrogate, not UnexpectedEnd.
      if (text_.substr(pos_, 2) != "\\u") return fail(JsonErrorKind::LoneSurrogate, escape_at);
      pos_ += 2;
      char32_t low = 0;
      if (!read_hex4(low)) return false;
      if (low < 0xDC00 || low > 0xDFFF) return fail(JsonErrorKind::LoneSurrogate, escape_at);
      // Each half carries ten bits of the value above 0x10000. For D83D and DE00: 0x3D shifted is
      // 0xF400, the low part is 0x200, and the sum is 0x1F600.
      unit = 0x10000 + ((unit - 0xD800) << 10) + (low - 0xDC00);
    }
    base::append_utf8(out, unit);
    return true;
  }

  // Reads keys and values alike. A string without escapes is only a span of the source; at the
  // first escape the run before it is copied to decoded_text, and from then on runs and decoded
  // escapes are appended in turn.
  bool read_string() {
    ++pos_;  // the opening quote
    const std::size_t start = pos_;
    std::string& decoded = doc_.decoded_text;
    // Kept as an offset, because appending can move the buffer of decoded_text.
    const std::size_t decoded_from = decoded.size();
    bool escaped = false;
    std::size_t copied_from = start;
    for (;;) {
      if (at_end()) return fail(JsonErrorKind::UnexpectedEnd, pos_);
      const char c = text_[pos_];
      if (c == '"') break;
      // Without the cast, bytes from 0x80 up would be negative where char is signed, and UTF-8
      // text would count as control characters.
      if (static_cast<unsigned char>(c) < 0x20) return fail(JsonErrorKind::ControlCharacter, pos_);
      if (c != '\\') {
        ++pos_;
        continue;
      }
      escaped = true;
      decoded.append(text_.substr(copied_from, pos_ - copied_from));
      ++pos_;
      if (!read_escape(decoded)) return false;
      copied_from = pos_;
    }
    JsonNode& node = push(JsonKind::String);
    if (!escaped) {
      node.span = {static_cast<std::uint32_t>(start), static_cast<std::uint32_t>(pos_ - start)};
    } else {
      decoded.append(text_.substr(copied_from, pos_ - copied_from));
      node.decoded = true;
      node.span = {static_cast<std::uint32_t>(decoded_from), static_cast<std::uint32_t>(decoded.size() - decoded_from)};
    }
    ++pos_;  // the closing quote
    return true;
  }

  std::size_t skip_digits() {
    const std::size_t from = pos_;
    while (!at_end() && is_digit(text_[pos_])) ++pos_;
    return pos_ - from;
  }

  // Checks the JSON grammar first and converts afterwards, because from_chars alone would also
  // take forms such as 01 or "1.". The digit parts are kept for the range decision at the end.
  bool read_number() {
    const std::size_t start = pos_;
    const bool negative = text_[pos_] == '-';
    if (negative) ++pos_;
    const std::size_t int_start = pos_;
    if (at_end()) return fail(JsonErrorKind::UnexpectedEnd, pos_);
    // A leading zero must stand alone: 01 fails at the 1, while 0.5 and 0e1 go on.
    if (text_[pos_] == '0') {
      ++pos_;
      if (!at_end() && is_digit(text_[pos_])) return fail(JsonErrorKind::InvalidNumber, pos_);
    } else if (skip_digits() == 0) {
      return fail(JsonErrorKind::InvalidNumber, pos_);
    }
    const std::string_view int_digits = text_.substr(int_start, pos_ - int_start);
    std::string_view fraction_digits;
    std::string_view exponent;
    bool integral = true;
    if (!at_end() && text_[pos_] == '.') {
      integral = false;
      ++pos_;
      const std::size_t from = pos_;
      if (skip_digits() == 0) {
        return fail(at_end() ? JsonErrorKind::UnexpectedEnd : JsonErrorKind::InvalidNumber, pos_);
      }
      fraction_digits = text_.substr(from, pos_ - from);
    }
    if (!at_end() && (text_[pos_] == 'e' || text_[pos_] == 'E')) {
      integral = false;
      ++pos_;
      const std::size_t from = pos_;
      if (!at_end() && (text_[pos_] == '+' || text_[pos_] == '-')) ++pos_;
      if (skip_digits() == 0) {
        return fail(at_end() ? JsonErrorKind::UnexpectedEnd : JsonErrorKind::InvalidNumber, pos_);
      }
      exponent = text_.substr(from, pos_ - from);
    }
    const char* first = text_.data() + start;
    const char* last = text_.data() + pos_;

    // Integers from -2^63 to 2^64-1 stay exact. One outside that range falls through to the
    // double: 18446744073709551616 becomes a Float node.
    if (integral) {
      if (negative) {
        std::int64_t value = 0;
        if (std::from_chars(first, last, value).ec == std::errc{}) {
          push(JsonKind::Int).int_value = value;
          return true;
        }
      } else {
        std::uint64_t value = 0;
        if (std::from_chars(first, last, value).ec == std::errc{}) {
          push(JsonKind::UInt).uint_value = value;
          return true;
        }
      }
    }
    double value = 0;
    const auto result = std::from_chars(first, last, value);
    // Overflow and underflow share this code, so the digits must tell them apart: 1e400 is an
    // error, -1e-400 becomes -0.0.
    if (result.ec == std::errc::result_out_of_range) {
      if (exceeds_one(int_digits, fraction_digits, exponent)) {
        return fail(JsonErrorKind::NumberOutOfRange, start);
      }
      value = negative ? -0.0 : 0.0;
    }
    push(JsonKind::Float).float_value = value;
    return true;
  }

  std::string_view text_;
  std::size_t pos_ = 0;
  JsonDocument doc_;
  // Node indices of the open containers, innermost last; its size is the current depth.
  std::vector<std::size_t> open_;
  Failure failure_{JsonErrorKind::UnexpectedEnd, 0};
};

}  // namespace

std::variant<JsonDocument, JsonError> read_json(std::string_view text) { return Reader(text).run(); }

}  // namespace tavrin::textops
