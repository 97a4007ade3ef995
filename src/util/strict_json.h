#pragma once
// JSON reading for our own state files: one value, only JSON white space around it, and an
// object that names a key twice is an error (nlohmann would silently keep the last one).
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

namespace tavrin::util {

std::optional<nlohmann::json> parse_json_strict(std::string_view text, std::string* error = nullptr);

// Compact text of a value; strings written as they are, control characters escaped
// (\b \t \n \f \r, else \u00xx), invalid UTF-8 replaced rather than thrown on.
std::string dump_compact(const nlohmann::json& value);

}  // namespace tavrin::util
