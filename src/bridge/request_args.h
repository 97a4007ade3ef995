#pragma once
// Reads the argument text of a page's request: the JSON object a command gets.
#include <cstddef>
#include <nlohmann/json.hpp>
#include <string_view>

#include "base/result.h"

namespace tavrin::bridge {

// Arguments nested deeper than this are refused before they are parsed: every later step
// (copies, an event payload's dump) recurses over the value.
inline constexpr std::size_t kMaxArgumentDepth = 128;
inline constexpr char kTooDeepText[] = "command arguments nest deeper than 128 levels";
inline constexpr char kNotAnObjectText[] = "command arguments must be a JSON object";

// True when the JSON text opens more than `limit` arrays or objects inside one another.
// Counts brackets outside strings only; says nothing about whether the text is valid.
bool nests_deeper_than(std::string_view json_text, std::size_t limit);

// The argument object of a request. Empty text and null are an empty object; text nested
// deeper than kMaxArgumentDepth, text that is not JSON and any other value are refused with
// the text the page's call is rejected with.
base::Result<nlohmann::json> read_request_args(std::string_view json_text);

}  // namespace tavrin::bridge
