#pragma once
// JSON for the program's own files and messages: the strict reader, and the one writer of JSON
// strings that every compact text and the pretty printer use.
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

#include "base/result.h"

namespace tavrin::base {

// Reads one value with only JSON white space around it. An object that names a key twice is
// an error (nlohmann would silently keep the last one), and so is a leading byte-order mark.
Result<nlohmann::json> parse_json_strict(std::string_view text);

// Appends `text` as a JSON string: quote, backslash, \b \t \n \f \r escaped, other control
// characters as \u00xx (lower-case hex), everything else (DEL and non-ASCII included) as it
// is. Bytes that are not UTF-8 are replaced by U+FFFD, one for each maximal invalid subpart.
void append_json_string(std::string& out, std::string_view text);

// Compact text of a value, no blank or line break; strings through append_json_string.
// An ordered value keeps its keys in insertion order, a plain one in key order.
std::string dump_compact(const nlohmann::json& value);
std::string dump_compact(const nlohmann::ordered_json& value);

}  // namespace tavrin::base
