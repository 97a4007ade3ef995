#pragma once
// The `json` tool: check a text as JSON and write it pretty, or say where it is broken.
#include <string>
#include <string_view>
#include <variant>

namespace tavrin::textops {

struct JsonInvalid {
  std::string message;  // in the current UI language, naming line and column
};

std::variant<std::string, JsonInvalid> format_json(std::string_view text);

}  // namespace tavrin::textops
