#pragma once
// A JSON reader for the `json` tool. It keeps every member (duplicate keys included) and every
// number in the form it will be written in, stops at the first error with its line and column,
// and never recurses, so deep nesting cannot exhaust the stack.
#include <cstddef>
#include <cstdint>
#include <deque>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace tavrin::textops {

// Containers nested deeper than this are an error.
inline constexpr std::size_t kMaxJsonDepth = 128;

enum class JsonKind : std::uint8_t { Null, False, True, Int, UInt, Float, String, Array, Object };

// One value in document order. A container is followed by its contents up to `end`; an
// object's contents are pairs of a String node (the key) and the value's nodes.
struct JsonNode {
  JsonKind kind = JsonKind::Null;
  std::size_t end = 0;  // index one past this value's last node
  union {
    std::int64_t int_value = 0;
    std::uint64_t uint_value;
    double float_value;
  };
  std::string_view text;  // String: the decoded characters
};

struct JsonDocument {
  std::vector<JsonNode> nodes;           // nodes[0] is the root
  std::deque<std::string> decoded_text;  // strings that held escapes; stable addresses
};

enum class JsonErrorKind {
  UnexpectedEnd,
  ExpectedValue,
  ExpectedKey,
  ExpectedColon,
  ExpectedCommaOrBracket,
  ExpectedCommaOrBrace,
  TrailingComma,
  TrailingCharacters,
  InvalidLiteral,
  InvalidNumber,
  NumberOutOfRange,
  InvalidEscape,
  LoneSurrogate,
  ControlCharacter,
  TooDeep,
};

struct JsonError {
  JsonErrorKind kind;
  std::size_t line;    // 1-based
  std::size_t column;  // 1-based, in characters
};

// Parses one JSON value surrounded only by blanks, tabs, carriage returns and line feeds.
// Unescaped strings of the result point into `text`, which must outlive it.
std::variant<JsonDocument, JsonError> read_json(std::string_view text);

}  // namespace tavrin::textops
