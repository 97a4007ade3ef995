#pragma once
// The six native text tools (instant tools) and the operations they run on a whole text.
// Plain functions: no toolkit types, no state, any thread.
#include <array>
#include <string>
#include <string_view>
#include <variant>

namespace tavrin::textops {

struct Done {
  std::string text;
};
struct Failed {
  std::string message;  // already in the current UI language
};
struct Unsupported {};

using TextOpOutcome = std::variant<Done, Failed, Unsupported>;

// The instant tools in the order the ring lists them.
inline constexpr std::array<std::string_view, 6> kInstantTools{"dedupe", "trim", "json",
                                                               "base64", "url", "password"};

// True exactly for the six ids above, compared byte for byte.
bool is_instant_tool(std::string_view tool_id);

// Runs the tool's operation on `text` (valid UTF-8).
TextOpOutcome apply_text_op(std::string_view tool_id, std::string_view text);

// Base64 of the text's UTF-8 bytes.
std::string ops_base64_encode(std::string_view text);

// The first 4000 characters (Unicode scalar values) of `text`, no mark added.
std::string instant_preview(std::string_view text);

}  // namespace tavrin::textops
