#pragma once
// A JSON reader for the `json` tool. It keeps every member (duplicate keys included) and every
// number in the form it will be written in, stops at the first error with its line and column,
// and never recurses, so deep nesting cannot exhaust the stack.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace tavrin::textops {

// Containers nested deeper than this are an error.
inline constexpr std::size_t kMaxJsonDepth = 128;

enum class JsonKind : std::uint8_t { Null, False, True, Int, UInt, Float, String, Array, Object };

// One value in document order, 16 bytes. A container is followed by its contents up to `end`;
// an object's contents are pairs of a String node (the key) and the value's nodes.
struct JsonNode {
  JsonKind kind = JsonKind::Null;
  bool decoded = false;   // String: its characters are in the document's decoded_text
  std::uint32_t end = 0;  // index one past this value's last node
  struct Span {
    std::uint32_t offset;
    std::uint32_t length;
  };
  union {
    std::int64_t int_value = 0;
    std::uint64_t uint_value;
    double float_value;
    Span span;  // String: where its characters are, in the source or in decoded_text
  };
};
static_assert(sizeof(JsonNode) == 16);

struct JsonDocument {
  std::string_view source;   // the text that was read
  std::vector<JsonNode> nodes;  // nodes[0] is the root
  std::string decoded_text;     // strings that held escapes, one after another

  // A String node's characters.
  std::string_view text(const JsonNode& node) const {
    const std::string_view from = node.decoded ? std::string_view(decoded_text) : source;
    return from.substr(node.span.offset, node.span.length);
  }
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
// The result reads its unescaped strings from `text`, which must outlive it. Texts of 4 GiB and
// more are beyond the node's reach: they end as UnexpectedEnd (no caller comes near; the
// pages' texts and files are far smaller).
std::variant<JsonDocument, JsonError> read_json(std::string_view text);

}  // namespace tavrin::textops
